#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::home {

// What the plan name sheet was closed with.
enum class PlanNameAction { rename, newDraft };

struct PlanNameResult {
  PlanNameAction action = PlanNameAction::rename;
  std::string name;  // the field's text for rename, untrimmed
  friend bool operator==(const PlanNameResult&, const PlanNameResult&) = default;
};

// The sheet's result as its route completes with it, and back; none for a
// dismissed sheet (null) or anything else.
nlohmann::json planNameResultToJson(const PlanNameResult& result);
std::optional<PlanNameResult> planNameResultFromJson(const nlohmann::json& value);

// The bottom sheet that names the current plan folder (no active plan) or
// renames the active one, and offers a new empty folder instead: a header
// with the heading and a close button, the unsaved hint (no active plan
// only), the name field, a button labelled like the heading that is enabled
// while the trimmed name is not empty, and the new-folder row.
class PlanNameSheet : public QWidget {
  Q_OBJECT

 public:
  // The texts come from the messages above `messagesFrom`.
  PlanNameSheet(std::string initialTitle, bool noActivePlan, const QObject* messagesFrom, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return field_; }
  QPushButton* submitButton() const { return submit_; }
  QWidget* clearButton() const { return clear_; }
  QWidget* newFolderRow() const { return newFolder_; }
  QWidget* closeButton() const { return close_; }
  QLabel* heading() const { return heading_; }
  // The unsaved hint, or nullptr with an active plan.
  QLabel* unsavedHint() const { return hint_; }

  // Closes with rename and the field's text (the caller trims it).
  void submitRename();

  // The sheet takes the height its content needs at a width.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 private:
  void textChanged();
  void closeWith(nlohmann::json result);

  QLabel* heading_ = nullptr;
  QLabel* hint_ = nullptr;
  QLineEdit* field_ = nullptr;
  QWidget* clear_ = nullptr;
  QPushButton* submit_ = nullptr;
  QWidget* newFolder_ = nullptr;
  QWidget* close_ = nullptr;
};

// Shows the sheet modally over `context`; completes with its result, none
// when it was dismissed.
QCoro::Task<std::optional<PlanNameResult>> showPlanNameSheet(const QWidget* context, std::string initialTitle,
                                                            bool noActivePlan);

}  // namespace orvane::home
