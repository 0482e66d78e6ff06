#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/eclipse_planner/eclipse_exposure_table_state.h"
#include "planning/eclipse_planner/reminders/core/eclipse_countdown.h"
#include "platform/core/value_notifier.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {

// Set while live reminders or a rehearsal run on any exposure table page.
platform::ValueNotifier<bool>& eclipseRemindersActive();

// The answer of the countdown dialog.
enum class CountdownChoice { start, rehearse, cancel };

// What the reminders need of the app; each is filled with the app's own by
// default, and tests put their own in.
struct EclipseReminderServices {
  std::function<base::DateTime()> now;         // the synced clock
  std::function<base::DateTime()> tableClock;  // now, plus the rehearsal offset while rehearsing
  std::function<void()> ensureTimeSync;
  std::function<bool()> hasPlanningContext;
  std::function<base::DateTime()> planningTime;
  std::function<void(const base::DateTime& time, bool feedback)> setPlanningTime;
  std::function<void(bool longBeep, int frequencyHz)> beep;
  std::function<void(platform::services::HapticKind kind)> haptic;
  // The planning place (degrees), none when unknown.
  std::function<std::optional<std::pair<double, double>>()> place;
  // The eclipsed body's azimuth and altitude at a time for the place.
  std::function<std::pair<double, double>(std::int64_t timeMs)> bodyDirectionAt;
  // Turns the home map's camera direction (none: no aiming).
  std::function<void(double azimuth)> aimCamera;
};

// The services of the running app for a table.
EclipseReminderServices appReminderServices(EclipseExposureTableState& state);

// What the page does for the reminders.
struct EclipseReminderView {
  std::function<void()> rebuild;
  // Scrolls a displayed row into view; false when that row is not built.
  std::function<bool(int index)> scrollToRow;
};

// The countdown reminders, the rehearsal and the row actions of one
// exposure table page. The tickers run every second while live reminders or
// a rehearsal run; they and the dialog's answer do nothing once the table is
// no longer shown. UI loop only.
class EclipseReminders {
 public:
  EclipseReminders(EclipseExposureTableState& state, EclipseReminderServices services, EclipseReminderView view);
  ~EclipseReminders();
  EclipseReminders(const EclipseReminders&) = delete;
  EclipseReminders& operator=(const EclipseReminders&) = delete;

  // The bell: stops a rehearsal; else, with live reminders off, asks with
  // `ask` and starts them or a rehearsal; else stops them.
  QCoro::Task<> toggleReminders(std::function<QCoro::Task<CountdownChoice>()> ask);
  void startLiveReminders();
  void stopLiveReminders();
  void startRehearsal();
  void stopRehearsal();
  void reminderTick();
  // The page closes: the tickers stop, the shared flag clears and a planning
  // time that a rehearsal moved is put back; the page is not rebuilt.
  void close();
  // Runs are enabled while live reminders are on or a rehearsal runs.
  void syncRunEnabled();

  // Tapping a row: the planning time moves there (a rehearsal jumps there
  // too) and the home map's camera turns to the eclipsed body.
  void jumpToRow(const base::DateTime& rowTime);
  void toggleRowExpanded(int index);

  bool liveRemindersOn() const { return live_; }
  bool rehearsing() const { return state_.rehearsing(); }
  int activeRowIndex() const { return activeRow_; }
  const CountdownMark& lastCountdown() const { return lastCountdown_; }
  const std::set<int>& expandedRows() const { return expanded_; }
  const std::optional<base::DateTime>& savedPlanningTime() const { return savedPlanningTime_; }
  bool liveTickerRunning() const { return liveTicker_.isActive(); }
  bool rehearsalTickerRunning() const { return rehearsalTicker_.isActive(); }

 private:
  std::vector<std::int64_t> rowTimes() const;
  void scrollTo(int index);
  void rebuild();
  void setActiveFlag(bool on);

  EclipseExposureTableState& state_;
  EclipseReminderServices services_;
  EclipseReminderView view_;
  bool live_ = false;
  bool flagged_ = false;  // whether these reminders set the process-wide flag
  std::optional<base::DateTime> savedPlanningTime_;
  QTimer liveTicker_;
  QTimer rehearsalTicker_;
  int activeRow_ = -1;
  CountdownMark lastCountdown_;
  std::set<int> expanded_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
