#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "planning/eclipse_planner/sequence/shoot_schedule_page_state.h"
#include "planning/eclipse_planner/ui/auto_shoot_status_card.h"
#include "planning/eclipse_planner/ui/row_scroll_ease.h"

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::planning {

inline constexpr const char* kEclipseScheduleRoute = "planning.eclipse_schedule";

// The schedule page of one shooting window: the app bar (Auto Shoot panel,
// alerts, export), the Auto Shoot panel, the collapsible settings and one
// row per displayed schedule row, or the note that no subject is checked.
// While reminders run a one-second ticker marks the active row, keeps it in
// view and counts the last five seconds before each row down with beeps.
class EclipseSchedulePage : public QWidget {
 public:
  explicit EclipseSchedulePage(ShootScheduleRequest window, QWidget* parent = nullptr);
  ~EclipseSchedulePage() override;

  ShootSchedulePageState& state() { return *state_; }
  // Rebuilds the page from the state.
  void rebuild();
  // The app-bar alerts action: stops the reminders, or asks and starts them.
  QCoro::Task<> toggleReminders();
  // One second of the ticker at `now`.
  void tick(base::DateTime now);
  // A tap on a row or the chart.
  void selectRowTime(base::DateTime time);
  // The app-bar export: the exposure guide of every plan row as a CSV file,
  // named after the window's first shot.
  QCoro::Task<> exportExposureGuide();
  // The notice that the window has already begun, for the Auto Shoot start.
  std::vector<PreflightNotice> windowStartedNotices(base::DateTime now);
  // The lines of the Auto Shoot start check, in order: photo feedback that
  // does not fit (blocking), a Camera Only source that is not metered, and
  // the window-begun notice.
  std::vector<PreflightNotice> startNotices(base::DateTime now);
  bool tickerRunning() const { return ticker_ != nullptr; }
  // The eased scroll that brings the active or tapped row into view.
  const RowScrollEase& rowScroll() const { return *scrollEase_; }
  // The slot under the Auto Shoot panel where the auto exposure card goes.
  QWidget* autoExposureSlot() const { return autoExposureSlot_; }
  // The Auto Shoot card of the panel; null while the panel is hidden.
  AutoShootStatusCard* autoShootStatusCard() const { return statusCard_; }
  // The Auto Shoot control: disarms, or confirms and arms.
  void armOrDisarmAutoShoot();
  // The bursts' need against the interval when it does not fit.
  std::optional<BurstInterval> burstInterval();
  // The Expose For pill: the priorities sheet (at most 0.82 of the screen's
  // height) over a copy of the stored priorities; a different answer is
  // stored and marks the subjects as the user's own.
  void pickExposurePriorities();
  // The interval and bracket pills' choices; the page rebuilds.
  void onIntervalPicked(double seconds);
  void onBracketShotsPicked(int count);
  // A tap on the test photo: which metered subject (asked only when there
  // is more than one), then its region on the photo, stored on the ramp.
  void pickFeedbackRegion();
  // The Brightness pill's choice.
  void onCompensationPicked(double ev);
  // After a frame while the viewfinder frames the scene, for staff users:
  // the Sun, the Moon and the Milky Way are exposed for when some planned
  // shot (of at most 24 samples) would see them in the frame; stored only
  // when that changes the priorities. Nothing once the user chose.
  void followFramedSubjects();
  // Whether the user chose the subjects; the framing no longer picks them.
  bool subjectsChosenByUser = false;
  // The displayed row widgets, one per displayed schedule row.
  const std::vector<QPointer<QWidget>>& rowWidgets() const { return rowWidgets_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void updateTicker();
  void buildHeader(QVBoxLayout* column);
  void buildAutoShootPanel(QVBoxLayout* column);
  void buildAutoExposureCardInto(QWidget* slot);
  QHBoxLayout* buildShootPills(QWidget* panel);
  void buildSettings(QVBoxLayout* column);
  QWidget* buildExposureChart(QWidget* parent);
  void buildRows(QVBoxLayout* column);
  void scrollRowIntoView(int index);

  std::unique_ptr<ShootSchedulePageState> state_;
  std::unique_ptr<QTimer> ticker_;
  QScrollArea* scroll_ = nullptr;
  std::unique_ptr<RowScrollEase> scrollEase_;
  QWidget* body_ = nullptr;
  bool shown_ = false;
  QWidget* autoExposureSlot_ = nullptr;
  QPointer<AutoShootStatusCard> statusCard_;
  std::vector<QPointer<QWidget>> rowWidgets_;
  // The rows whose bracket frames are listed, by their time (ms).
  std::set<std::int64_t> expandedRows_;
  std::vector<platform::ListenerHandle> listeners_;
  platform::ListenerHandle frameListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The page that runs a schedule (the Auto Shoot button pushes it as a full
// page); the caller owns it.
EclipseSchedulePage* buildScheduleRunnerPage(ShootScheduleRequest schedule);
// Opens the schedule page of the window on the app's navigator.
void openEclipseSchedulePage(const QWidget* context, ShootScheduleRequest window);
// The window from the route's arguments: "title", "times" (ms since the
// epoch, ascending, not empty), "intervalMs" and an optional "anchorMs";
// none when the arguments do not describe a window.
std::optional<ShootScheduleRequest> shootingWindowFromJson(const nlohmann::json& arguments);
// Registers the page under kEclipseScheduleRoute.
void registerEclipseScheduleRoute(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
