#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/widgets/controls/save_shot_controls.h"
#include "home/save_shot/plan_picker.h"
#include "home/save_shot/save_shot_suggestions.h"

class QHBoxLayout;
class QVBoxLayout;

namespace orvane::home {

class ShotReminderRow;

// What the save-shot dialog is opened with.
struct SaveShotDialogInputs {
  int selectedCount = 0;  // 0: the current shot; N: N selected items saved together
  std::vector<SaveShotSuggestion> eventSuggestions{};
  std::vector<SaveShotSuggestion> detailSuggestions{};
  std::optional<PlanPickerEntry> currentPlan{};  // the plan open on the home page
  int currentPlanShotCount = 0;
  std::optional<QString> initialName{};
  // Reads the stored plans for the picker (loadPlanSummaries unless told).
  PlanPicker::Loader planLoader{};
};

// The sheet that asks how to save the current shot: its name (with one-tap
// suggestions from nearby place names and the planning date and time), the
// plan that takes it (chosen in the plan picker), a priority, and whether
// to add a reminder (for several shots, with its lead time). It stores
// nothing: it answers a ShotSaveRequest, or nothing when it is closed
// otherwise.
class SaveShotDialog : public QWidget {
 public:
  SaveShotDialog(SaveShotDialogInputs inputs, std::shared_ptr<std::optional<common::ShotSaveRequest>> answer,
                 QWidget* parent = nullptr);

  const common::SaveShotSheetState& state() const { return state_; }
  const std::vector<SaveShotSuggestion>& suggestions() const { return suggestions_; }
  QLineEdit* nameField() const { return nameField_; }
  QLineEdit* newPlanField() const { return newPlanField_; }
  common::PlanTargetTile* targetTile() const { return targetTile_; }
  common::SaveShotActionRow* actionRow() const { return actionRow_; }
  // The reminder row, shown only when several shots are saved.
  ShotReminderRow* reminderRow() const { return reminderRow_; }
  // The chips of the suggestion row, in order.
  const std::vector<QAbstractButton*>& chips() const { return chips_; }

  // A tap on a suggestion's chip.
  void applySuggestion(const QString& text);
  // The plan picker's answer.
  void choosePlanTarget(const PlanPickerEntry& plan);
  void setPriority(int priority);
  // Closes the sheet with the answer; `addReminder` is the button used.
  void save(bool addReminder);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refreshTarget();
  void refreshSuggestions();
  void loadLocationSuggestions();
  void openPicker();

  SaveShotDialogInputs inputs_;
  std::shared_ptr<std::optional<common::ShotSaveRequest>> answer_;
  common::SaveShotSheetState state_;
  QString defaultNewPlanName_;
  std::vector<SaveShotSuggestion> locations_;
  std::vector<SaveShotSuggestion> suggestions_;
  bool built_ = false;
  QLineEdit* nameField_ = nullptr;
  QLineEdit* newPlanField_ = nullptr;
  QWidget* suggestionBlock_ = nullptr;
  QHBoxLayout* chipRow_ = nullptr;
  std::vector<QAbstractButton*> chips_;
  QVBoxLayout* targetHolder_ = nullptr;
  common::PlanTargetTile* targetTile_ = nullptr;
  std::vector<QAbstractButton*> priorityChoices_;
  ShotReminderRow* reminderRow_ = nullptr;
  common::SaveShotActionRow* actionRow_ = nullptr;
};

// Shows the dialog as a sheet rising from the bottom of the window of
// `context` and answers the user's choice, or none when it is dismissed.
QCoro::Task<std::optional<common::ShotSaveRequest>> askSaveShot(const QWidget* context, SaveShotDialogInputs inputs);

}  // namespace orvane::home
