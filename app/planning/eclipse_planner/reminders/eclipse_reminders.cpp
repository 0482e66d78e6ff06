/*
 * Drives the countdown beeps and the rehearsal of one exposure table from two one-second timers
 * that share a single tick handler. A tick reads the table clock, follows the active row, redraws
 * the page and asks countdownCue for a sound. A rehearsal uses the same tick with a shifted clock:
 * the table state holds the offset, and the planning time saved at the start is put back at the
 * end. Starting or stopping either mode also updates the process-wide flag and, through
 * syncRunEnabled, the run controller's alert window.
 */
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/reminders/eclipse_run_enabling.h"
#include "platform/core/async.h"
#include "platform/services/beep_player.h"

namespace orvane::planning {

namespace {

constexpr int kTickMs = 1000;

}  // namespace

platform::ValueNotifier<bool>& eclipseRemindersActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

// tableClock keeps a reference to `state`, so the table must outlive these services. aimCamera is
// copied from the port at this moment, so a hook installed later is not picked up. bodyDirectionAt
// is left empty, and jumpToRow turns no camera while it is.
EclipseReminderServices appReminderServices(EclipseExposureTableState& state) {
  return {
      .now = [] { return common::syncedNow(); },
      .tableClock = [&state] { return state.tableClock(); },
      .ensureTimeSync = [] { platform::runDetached(common::ensureTimeSync()); },
      .hasPlanningContext = [] { return common::isHomeScreenStateCreated(); },
      .planningTime = [] { return common::context::PlanningContext::instance().currentPlanningTime(); },
      .setPlanningTime = [](const base::DateTime& t, bool feedback) { common::context::setPlanningTime(t, feedback); },
      .beep = [](bool longBeep, int frequencyHz) { platform::services::playBeep(1, longBeep, frequencyHz); },
      .haptic = [](platform::services::HapticKind kind) { platform::services::playHaptic(kind); },
      .place = []() -> std::optional<std::pair<double, double>> {
        if (!common::isHomeScreenStateCreated()) return std::nullopt;
        return std::pair{common::currentLatitude(), common::currentLongitude()};
      },
      .bodyDirectionAt = {},
      .aimCamera = eclipsePlannerHooksPort.get().setCameraDirection,
  };
}

EclipseReminders::EclipseReminders(EclipseExposureTableState& state, EclipseReminderServices services,
                                   EclipseReminderView view)
    : state_(state), services_(std::move(services)), view_(std::move(view)) {
  liveTicker_.setInterval(kTickMs);
  rehearsalTicker_.setInterval(kTickMs);
  QObject::connect(&liveTicker_, &QTimer::timeout, [this] { reminderTick(); });
  QObject::connect(&rehearsalTicker_, &QTimer::timeout, [this] { reminderTick(); });
}

// The table may be gone already (the page's members go before its
// children): only the reminders' own state is read here.
EclipseReminders::~EclipseReminders() {
  // Reminders that did not set the flag leave it alone, so closing an idle page cannot clear the
  // flag for another page whose reminders are running.
  if (flagged_) eclipseRemindersActive().setValue(false);
}

void EclipseReminders::setActiveFlag(bool on) {
  flagged_ = on;
  eclipseRemindersActive().setValue(on);
}

std::vector<std::int64_t> EclipseReminders::rowTimes() const {
  std::vector<std::int64_t> times;
  for (const EclipseExposureRow& row : state_.visibleRows()) times.push_back(row.time.millisecondsSinceEpoch());
  return times;
}

void EclipseReminders::rebuild() {
  if (view_.rebuild) view_.rebuild();
}

void EclipseReminders::scrollTo(int index) {
  if (view_.scrollToRow) view_.scrollToRow(index);
}

QCoro::Task<> EclipseReminders::toggleReminders(std::function<QCoro::Task<CountdownChoice>()> ask) {
  if (state_.rehearsing()) {
    stopRehearsal();
    co_return;
  }
  if (live_) {
    stopLiveReminders();
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  const CountdownChoice choice = co_await ask();
  // The dialog can outlast this object, so the token is tested before state_ is touched; the
  // weak_ptr itself lives in the coroutine frame and stays readable.
  if (alive.expired() || !state_.shown()) co_return;
  if (choice == CountdownChoice::start) startLiveReminders();
  if (choice == CountdownChoice::rehearse) startRehearsal();
}

void EclipseReminders::startLiveReminders() {
  live_ = true;
  setActiveFlag(true);
  // No row has index -1, so the immediate tick below scrolls to the current row even if it was
  // already the active one.
  activeRow_ = -1;
  liveTicker_.stop();
  liveTicker_.start();
  reminderTick();
  syncRunEnabled();
}

void EclipseReminders::stopLiveReminders() {
  // Cleared first because syncRunEnabled reads it to decide whether the alert window stays open.
  live_ = false;
  syncRunEnabled();
  liveTicker_.stop();
  setActiveFlag(false);
  rebuild();
}

void EclipseReminders::startRehearsal() {
  if (state_.rehearsing()) {
    stopRehearsal();
    return;
  }
  const std::vector<std::int64_t> times = rowTimes();
  if (times.empty()) return;
  liveTicker_.stop();
  // Closed before the clock shifts; syncRunEnabled opens it again at the end, once the rehearsal
  // is under way.
  if (AutoShootSwitch* controller = state_.runController()) setAlertWindowOpen(*controller, false);
  const base::DateTime planning = services_.hasPlanningContext() ? services_.planningTime() : services_.now();
  savedPlanningTime_ = planning;
  const std::size_t first = rehearsalStartRow(times, planning.millisecondsSinceEpoch());
  live_ = false;
  activeRow_ = -1;
  // With the first row at 100000 ms and now at 40000 ms the offset is 55000, so the table clock
  // starts at 95000 and the immediate tick finds that row about 5 s away.
  state_.setRehearsal(true, rehearsalOffsetMs(times[first], services_.now().millisecondsSinceEpoch()));
  setActiveFlag(true);
  scrollTo(static_cast<int>(first));
  rehearsalTicker_.stop();
  rehearsalTicker_.start();
  reminderTick();
  syncRunEnabled();
}

void EclipseReminders::stopRehearsal() {
  rehearsalTicker_.stop();
  if (AutoShootSwitch* controller = state_.runController()) setAlertWindowOpen(*controller, false);
  if (savedPlanningTime_ && services_.hasPlanningContext()) {
    services_.setPlanningTime(*savedPlanningTime_, false);
  }
  savedPlanningTime_.reset();
  // startRehearsal cleared live_, so live reminders that ran before a rehearsal do not resume
  // after it and the flag normally goes off here.
  setActiveFlag(live_);
  state_.setRehearsal(false, 0);
  rebuild();
  syncRunEnabled();
}

// A second call changes nothing: the first one drops the saved time and clears flagged_, which
// also leaves the destructor nothing to do.
void EclipseReminders::close() {
  liveTicker_.stop();
  rehearsalTicker_.stop();
  live_ = false;
  if (savedPlanningTime_ && services_.hasPlanningContext()) services_.setPlanningTime(*savedPlanningTime_, false);
  savedPlanningTime_.reset();
  if (flagged_) setActiveFlag(false);
}

void EclipseReminders::syncRunEnabled() {
  if (AutoShootSwitch* controller = state_.runController()) {
    setAlertWindowOpen(*controller, live_ || state_.rehearsing());
  }
}

void EclipseReminders::reminderTick() {
  if (!state_.shown() || state_.rows().empty()) return;
  if (services_.ensureTimeSync) services_.ensureTimeSync();
  const base::DateTime clock = services_.tableClock();
  const std::vector<EclipseExposureRow> rows = state_.visibleRows();
  if (rows.empty()) return;
  const std::int64_t clockMs = clock.millisecondsSinceEpoch();
  std::vector<std::int64_t> times;
  for (const EclipseExposureRow& row : rows) times.push_back(row.time.millisecondsSinceEpoch());
  if (state_.rehearsing()) {
    // The end is tested before the planning time is moved, and the tick stops there, so the time
    // that stopRehearsal puts back is not overwritten by the rehearsal clock.
    if (rehearsalFinished(clockMs, times)) {
      stopRehearsal();
      return;
    }
    // The map and the other views follow the rehearsal.
    if (services_.hasPlanningContext()) services_.setPlanningTime(clock, false);
  }
  const int active = currentRowIndex(clockMs, rows);
  // Scrolling only when the row changes lets the user scroll elsewhere without being pulled back
  // every second.
  if (active != activeRow_) {
    activeRow_ = active;
    if (active >= 0) scrollTo(active);
  }
  rebuild();
  const AutoShootSwitch* controller = state_.runController();
  const bool autoShootRunning = controller != nullptr && controller->armed;
  const std::optional<CountdownCue> cue = countdownCue(clockMs, times, active, autoShootRunning, lastCountdown_);
  // countdownCue has stored a silent cue in lastCountdown_ too, so disarming Auto Shoot within
  // that second brings no late beep.
  if (!cue || !cue->sound) return;
  services_.beep(cue->final, cue->frequencyHz);
  services_.haptic(cue->final ? platform::services::HapticKind::success : platform::services::HapticKind::light);
}

void EclipseReminders::jumpToRow(const base::DateTime& rowTime) {
  if (services_.hasPlanningContext()) services_.setPlanningTime(rowTime, true);
  if (state_.rehearsing()) {
    activeRow_ = -1;
    // The offset is worked out afresh from the tapped row, so the rehearsal clock lands 5 s before
    // it, whether the jump goes forwards or backwards.
    state_.setRehearsal(true, rehearsalOffsetMs(rowTime.millisecondsSinceEpoch(),
                                                services_.now().millisecondsSinceEpoch()));
    rebuild();
    if (AutoShootSwitch* controller = state_.runController()) restartScheduleRun(*controller);
  }
  // The place only has to be known here, since bodyDirectionAt is given nothing but the time. The
  // empty members are tested first, so none of them is called while unset.
  if (!services_.aimCamera || !services_.bodyDirectionAt || !services_.place || !services_.place()) return;
  services_.aimCamera(services_.bodyDirectionAt(rowTime.millisecondsSinceEpoch()).first);
}

void EclipseReminders::toggleRowExpanded(int index) {
  // erase returns 0 when the row was not expanded, and only then is it inserted.
  if (!expanded_.erase(index)) expanded_.insert(index);
  rebuild();
}

}  // namespace orvane::planning
