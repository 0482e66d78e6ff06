#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action.h"
#include "platform/core/listener_handle.h"
#include "user_data/plans/core/plan_summary.h"

class QVBoxLayout;

namespace orvane::map {

class SheetActionBar;
class SelectionPanel;

// The display title of a shot: its trimmed title, else "Untitled".
QString planShotDisplayTitle(const QObject* context, const std::string& title);

// The two questions of the plan-shot sheet; a dismissed dialog answers no.
QCoro::Task<bool> confirmPlanShotDelete(QWidget* context, QString displayTitle);
QCoro::Task<bool> confirmPlanShotOverwrite(QWidget* context, QString displayTitle);
// The priority list sheet (3 down to 0, the current one marked); the chosen one,
// none when dismissed.
QCoro::Task<std::optional<int>> pickPlanPriority(QWidget* context, int current);

// The sheet of a saved plan shot selected on the home map: its head (title,
// point, time) and the action row (open, reminder, overwrite, priority,
// rename, share, delete). An empty box 96 high until the row is loaded; a
// shot that is gone dismisses the selection.
class PlanShotSheet : public QWidget {
 public:
  PlanShotSheet(std::string sid, SelectionSheetContext context, QWidget* parent = nullptr);
  ~PlanShotSheet() override;

  const std::optional<user_data::PlanSummary>& row() const { return row_; }
  bool reminderBusy() const { return reminderBusy_; }
  SheetActionBar* actionBar() const { return bar_; }
  SelectionPanel* head() const { return head_; }
  // The action row of the loaded shot.
  std::vector<SheetAction> planShotActions();
  // Loads the row again; dismisses the selection when it is gone.
  void refreshPlanShotSheet();

  // The flows behind the actions (also run by the tests).
  QCoro::Task<> openShot();
  QCoro::Task<> editReminder();
  QCoro::Task<> overwriteShot();
  QCoro::Task<> choosePriority();
  // The star row's choice, stored when it differs.
  QCoro::Task<> setPriority(int priority);
  QCoro::Task<> renameShot();
  QCoro::Task<> shareShot();
  QCoro::Task<> deleteShot();

 protected:
  // The sheet starts once it stands in the host, whose scope gives its texts.
  bool event(QEvent* event) override;

 private:
  void start();
  void rebuild();
  bool shown() const;

  bool started_ = false;

  std::string sid_;
  SelectionSheetContext context_;
  std::optional<user_data::PlanSummary> row_;
  bool reminderBusy_ = false;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  std::vector<platform::ListenerHandle> listeners_;
  QVBoxLayout* column_;
  QWidget* placeholder_ = nullptr;
  SelectionPanel* head_ = nullptr;
  SheetActionBar* bar_ = nullptr;
};

// Registers the plan-shot sheet with the selection sheet host.
void registerPlanShotSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
