#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/duration.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

enum class PlanSaveTargetKind { active, newPlan, existing };

// Where a saved shot goes.
struct PlanSaveTarget {
  PlanSaveTargetKind kind = PlanSaveTargetKind::active;
  QString planId{};  // existing only
  QString name{};    // newPlan and existing
  bool operator==(const PlanSaveTarget&) const = default;
};

// What the save-shot sheet returns to its caller.
struct ShotSaveRequest {
  QString name{};
  PlanSaveTarget target{};
  int priority = 0;
  bool addReminder = false;
  std::vector<base::Duration> reminderOffsets{};
};

// The markers of the two targets that are not plan ids; the leading U+0000
// keeps any real plan id from equalling them.
QString newPlanTargetMarker();
QString draftPlanTargetMarker();

// The sheet state the save-shot controls read.
struct SaveShotSheetState {
  struct PlanRef {
    QString id;
    QString name;
  };
  int shotCount = 0;  // 0 when one shot is saved, else the selected shots
  std::optional<PlanRef> currentPlan{};
  int currentPlanShotCount = 0;
  QString nameText{};
  QString newPlanNameText{};
  QString selectedTarget{};
  std::optional<QString> chosenPlanName{};
  int chosenPlanShotCount = 0;
  bool reminderEnabled = false;
  int reminderMinutes = 0;
  int priority = 0;
};

// The target tile's title and subtitle for the state, in the messages above `context`.
struct PlanTargetTexts {
  QString title;
  QString subtitle;
};
PlanTargetTexts planTargetTexts(const QObject* context, const SaveShotSheetState& state);

// The request a save action returns: the trimmed name (else the current
// plan's, else "udl_untitled_shot"), the target, the priority and the
// reminder (one hour before for a single shot saved with the reminder
// button, else the sheet's reminder row). `defaultNewPlanName` names a new
// plan whose name field is empty ("Plan" with the planning date and time).
ShotSaveRequest buildShotSaveRequest(const QObject* context, const SaveShotSheetState& state, bool addReminder,
                                     const QString& defaultNewPlanName);

// A text field of the sheet: surface fill, dim hint, 1 px border (1.5 px
// accent while focused), base-size text with sentence capitalisation, and a
// clear button while it holds text. `onDone` (optional) runs on Return.
class SaveShotTextField : public QLineEdit {
 public:
  // `hintKey` names the message shown while the field is empty.
  SaveShotTextField(QString text, std::string hintKey, std::function<void(const QString&)> onChanged,
                    std::function<void()> onDone = {}, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void restyle();

  std::string hintKey_;
};

// The shot-name field: label "text_name", Return saves.
SaveShotTextField* buildShotNameField(const QString& text, std::function<void(const QString&)> onChanged,
                                      std::function<void()> onDone, QWidget* parent = nullptr);
// The new-plan name field: hint "save_shot_new_plan_hint".
SaveShotTextField* buildNewPlanNameField(const QString& text, std::function<void(const QString&)> onChanged,
                                         QWidget* parent = nullptr);

// The target-plan tile: a folder icon (a new-folder icon for a new plan), the
// title (two lines at most) over the subtitle, an unfold icon; a tap opens the
// plan picker.
class PlanTargetTile : public QAbstractButton {
 public:
  PlanTargetTile(SaveShotSheetState state, std::function<void()> onOpenPicker, QWidget* parent = nullptr);
  PlanTargetTexts texts() const { return planTargetTexts(this, state_); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SaveShotSheetState state_;
};

// The action row: the accent primary button ("pe_save_plan", or
// "sky_save_selected" with the count) filling the row and, for one shot, the
// secondary button "save_shot_add_reminder" 10 px after it. The callback
// receives whether a reminder was asked for.
class SaveShotActionRow : public QWidget {
 public:
  SaveShotActionRow(int shotCount, std::function<void(bool addReminder)> onSave, QWidget* parent = nullptr);
  QAbstractButton* primaryButton() const { return primary_; }
  QAbstractButton* reminderButton() const { return reminder_; }

 protected:
  bool event(QEvent* event) override;

 private:
  int shotCount_;
  QAbstractButton* primary_;
  QAbstractButton* reminder_ = nullptr;
};

}  // namespace orvane::common::widgets
