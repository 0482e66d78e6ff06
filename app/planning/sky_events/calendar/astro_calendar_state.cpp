/*
 * Holds what the astronomy calendar shows (kind, view, month, selected day, agenda filter) and
 * reacts to taps, setting changes and a moving place. The methods follow one pattern: change the
 * fields, call reloadCalendar if other data is needed, call notifyChanged, and save the
 * preferences where the choice should last. Everything outside goes through the page's callbacks
 * and the environment's optional hooks. Construction only sets fields; open subscribes, loads and
 * restores, and close, which the destructor also calls, ends the timer and the subscriptions.
 */
#include "planning/sky_events/calendar/astro_calendar_state.h"

#include <algorithm>

#include "planning/sky_events/calendar/core/agenda_filter_names.h"

namespace orvane::planning {

namespace {

base::CalendarDate dateOf(const base::DateTime& t) { return {t.year(), t.month(), t.day()}; }

constexpr std::chrono::milliseconds kDescriptionShown{2000};

const char* const kKindKey = "astro_cal_kind";
const char* const kViewKey = "astro_cal_view";
const char* const kFilterKey = "astro_cal_filter_v2";
// Records which kinds existed at the time of saving, so that a name absent from the filter list
// can be told apart as switched off or as new since then.
const char* const kFilterKnownKey = "astro_cal_filter_known";

}  // namespace

// One cache for the process, so lists outlive the calendar page that loaded them. References to
// map entries stay valid while other entries are added.
std::map<std::string, SharedSkyEventList>& skyEventListCache() {
  static std::map<std::string, SharedSkyEventList> cache;
  return cache;
}

CalendarPickSignals& calendarPickSignals() {
  static CalendarPickSignals values;
  return values;
}

AstroCalendarState::AstroCalendarState(AstroCalendarPage page, AstroCalendarEnvironment environment)
    : page_(std::move(page)), env_(std::move(environment)) {
  latitude_ = page_.latitude;
  longitude_ = page_.longitude;
  const base::CalendarDate initial = dateOf(page_.initialDateTime);
  monthAnchor_ = initial.firstOfMonth();
  selectedDay_ = initial;
  selectedDateTime_ = page_.initialDateTime;
  view_ = page_.startInDayView.value_or(false) ? CalendarView::day : CalendarView::month;
  // All kinds start switched on, and stay so if no filter was ever stored.
  agendaFilter_ = AgendaFilter(env_.agendaFilterKinds.begin(), env_.agendaFilterKinds.end());
}

AstroCalendarState::~AstroCalendarState() { close(); }

void AstroCalendarState::open() {
  if (page_.placeNotifier != nullptr) {
    subscriptions_.push_back(page_.placeNotifier->addListener([this] { onPlaceChanged(); }));
  }
  if (env_.listenToAuroraTables) subscriptions_.push_back(env_.listenToAuroraTables([this] { onAuroraTablesChanged(); }));
  if (env_.listenToEphemerisSettings) {
    subscriptions_.push_back(env_.listenToEphemerisSettings([this] {
      if (!mounted()) return;
      reloadCalendar();
      notifyChanged();
    }));
  }
  if (env_.listenToDisplaySettings) {
    // The first weekday may have changed: the views rebuild.
    subscriptions_.push_back(env_.listenToDisplaySettings([this] {
      if (mounted()) notifyChanged();
    }));
  }
  // The first load uses the constructor's defaults; restoring then applies the stored choices and
  // loads again.
  reloadCalendar();
  restoreCalendarPreferences();
}

void AstroCalendarState::close() {
  // An explicit close is followed by the destructor's, so the second call must do nothing.
  if (closed_) return;
  closed_ = true;
  // The member is emptied before the cancel function runs, so it cannot be called a second time.
  if (cancelDescriptionTimer_) std::exchange(cancelDescriptionTimer_, {})();
  subscriptions_.clear();
}

// Collected from the page's plan dates on first use and then kept. Several plans on one day give
// one key.
const std::set<std::int64_t>& AstroCalendarState::planDayKeys() {
  if (!planDayKeys_) {
    planDayKeys_.emplace();
    for (const base::DateTime& t : page_.planDates) planDayKeys_->insert(dateOf(t).dayKey());
  }
  return *planDayKeys_;
}

// Puts the sources into the fixed order moon, night, aurora, weather, whatever order the
// environment returns. The first source of a kind wins, and null entries are passed over.
std::vector<std::shared_ptr<CalendarDataSource>> AstroCalendarState::dataSources() const {
  std::vector<std::shared_ptr<CalendarDataSource>> all;
  if (env_.dataSources) all = env_.dataSources();
  std::vector<std::shared_ptr<CalendarDataSource>> ordered;
  for (const CalendarKind kind : {CalendarKind::moon, CalendarKind::night, CalendarKind::aurora, CalendarKind::weather}) {
    if (env_.isOpenHarmony && (kind == CalendarKind::aurora || kind == CalendarKind::weather)) continue;
    const auto found = std::find_if(all.begin(), all.end(), [kind](const auto& s) { return s && s->kind() == kind; });
    if (found != all.end()) ordered.push_back(*found);
  }
  return ordered;
}

// Searches the filtered list, so a kind left out on OpenHarmony gives nullptr even if a source for
// it is registered. The events kind is not in that list either; callers test for it themselves.
std::shared_ptr<CalendarDataSource> AstroCalendarState::dataSourceOf(CalendarKind kind) const {
  for (auto& source : dataSources()) {
    if (source->kind() == kind) return source;
  }
  return nullptr;
}

std::vector<CalendarKind> AstroCalendarState::offeredKinds() const {
  std::vector<CalendarKind> kinds{CalendarKind::events};
  for (const auto& source : dataSources()) kinds.push_back(source->kind());
  return kinds;
}

int AstroCalendarState::firstWeekday() const { return env_.firstWeekday ? env_.firstWeekday() : 0; }

base::CalendarDate AstroCalendarState::weekStartOf(const base::CalendarDate& date) const {
  // The namespace is needed: inside the class the plain name finds this one-argument member and
  // hides the free function.
  return planning::weekStartOf(date, firstWeekday());
}

base::CalendarDate AstroCalendarState::gridStartOf(const base::CalendarDate& month) const {
  return planning::gridStartOf(month, firstWeekday());
}

base::CalendarDate AstroCalendarState::today() const { return env_.today ? env_.today() : selectedDay_; }

void AstroCalendarState::hideDescription() {
  if (cancelDescriptionTimer_) std::exchange(cancelDescriptionTimer_, {})();
  descriptionVisible_ = false;
}

void AstroCalendarState::setCalendarView(CalendarView view) {
  if (view_ == view) return;
  view_ = view;
  if (view == CalendarView::day) hideDescription();
  // After browsing away, a change of view returns to the month of the selected day.
  monthAnchor_ = selectedDay_.firstOfMonth();
  reloadCalendar();
  notifyChanged();
  saveCalendarPreferences();
}

void AstroCalendarState::toggleWeekView() {
  if (env_.selectionFeedback) env_.selectionFeedback();
  // From the day view this goes to the week view, not back to the month.
  setCalendarView(view_ == CalendarView::week ? CalendarView::month : CalendarView::week);
}

// A new kind opens in the month view and is saved. Tapping the current kind again reloads nothing
// and just shows its description for another two seconds.
void AstroCalendarState::selectCalendarKind(CalendarKind kind) {
  if (env_.selectionFeedback) env_.selectionFeedback();
  if (kind != kind_) {
    kind_ = kind;
    view_ = CalendarView::month;
    reloadCalendar();
    notifyChanged();
    saveCalendarPreferences();
  }
  // Without this the earlier timer would hide the new description too soon: for picks at 0 and
  // 1500 ms it would vanish at 2000 ms, after 500 ms instead of 2000.
  if (cancelDescriptionTimer_) std::exchange(cancelDescriptionTimer_, {})();
  describedKind_ = kind;
  descriptionVisible_ = true;
  notifyChanged();
  if (env_.startTimer) {
    const Alive alive = alive_;
    cancelDescriptionTimer_ = env_.startTimer(kDescriptionShown, [this, alive] {
      // The token is tested first, because once the state is gone mounted() may not be called on
      // it.
      if (alive.expired() || !mounted()) return;
      cancelDescriptionTimer_ = {};
      descriptionVisible_ = false;
      notifyChanged();
    });
  }
}

void AstroCalendarState::pickDay(const base::CalendarDate& date, bool closeOnSecondTap) {
  if (env_.selectionFeedback) env_.selectionFeedback();
  // Must be read before selectedDay_ is overwritten, or each tap would count as the second one.
  const bool wasSelected = date == selectedDay_;
  // Keeps the time of day: with 3 May 21:30 selected, picking 7 May gives 7 May 21:30.
  selectedDateTime_ = base::DateTime::local(date.year, date.month, date.day, selectedDateTime_.hour(),
                                            selectedDateTime_.minute(), selectedDateTime_.second());
  selectedDay_ = date;
  if (!date.sameMonthAs(monthAnchor_)) {
    monthAnchor_ = date.firstOfMonth();
    currentKey_.reset();
    reloadCalendar();
  }
  notifyChanged();
  if (page_.onDateTimePicked) page_.onDateTimePicked(selectedDateTime_);
  if (wasSelected && closeOnSecondTap && env_.closePage) env_.closePage();
}

// Reports the event's own time and leaves the calendar's selected day alone. The pick count rises
// even when the event has no home card; an earlier card request then stays as it was. Closing
// comes last, after the listeners have their values.
void AstroCalendarState::pickEvent(const SkyEventRecord& record) {
  if (env_.selectionFeedback) env_.selectionFeedback();
  if (page_.onDateTimePicked && env_.eventWallClock) page_.onDateTimePicked(env_.eventWallClock(record));
  CalendarPickSignals& counters = calendarPickSignals();
  ++counters.calendarPickCount;
  if (env_.homeCardOf) {
    if (std::optional<std::string> card = env_.homeCardOf(record)) counters.calendarCardRequest = std::move(card);
  }
  if (env_.closePage) env_.closePage();
}

void AstroCalendarState::goToPeriod(const base::CalendarDate& requested) {
  const std::int64_t year = env_.currentYear ? env_.currentYear() : requested.year;
  const base::CalendarDate date = clampToPickerYears(requested, year);
  if (view_ == CalendarView::week) {
    // Keeps the selected day's place in the week, taking date as the first day of the new one:
    // with weeks from Monday and a Wednesday selected the offset is 2, so Monday the 10th selects
    // Wednesday the 12th. Browsing does not report a picked time, unlike pickDay.
    const std::int64_t offset = selectedDay_.daysSinceEpoch() - weekStartOf(selectedDay_).daysSinceEpoch();
    selectedDay_ = date.addDays(offset);
    monthAnchor_ = selectedDay_.firstOfMonth();
  } else {
    monthAnchor_ = date.firstOfMonth();
  }
  reloadCalendar();
  notifyChanged();
}

void AstroCalendarState::setMonthYear(std::int64_t year, int month) {
  monthAnchor_ = base::CalendarDate::normalised(year, month, 1);
  // The week view is placed by the selected day, so that day moves to the first of the month.
  if (view_ == CalendarView::week) selectedDay_ = monthAnchor_;
  reloadCalendar();
  notifyChanged();
}

void AstroCalendarState::goToToday() {
  const base::CalendarDate now = today();
  if (now == selectedDay_) {
    // pickDay gives the feedback on the other path, so this branch gives its own.
    if (env_.selectionFeedback) env_.selectionFeedback();
    if (env_.showMessage) env_.showMessage("astro_already_today");
    return;
  }
  pickDay(now, false);
  if (env_.showMessage) env_.showMessage("astro_back_to_today");
}

// Follows the agenda without feedback or a picked-time callback, since the user tapped no day.
// Returning on an unchanged day keeps repeated reports from causing more updates.
void AstroCalendarState::syncDayFromAgenda(const base::CalendarDate& date) {
  if (!mounted() || date == selectedDay_) return;
  selectedDay_ = date;
  if (!date.sameMonthAs(monthAnchor_)) {
    monthAnchor_ = date.firstOfMonth();
    currentKey_.reset();
    reloadCalendar();
  }
  notifyChanged();
}

void AstroCalendarState::toggleAgendaFilterKind(AgendaFilterKind kind) {
  // erase returns 0 when the kind was off, and then it is switched on.
  if (agendaFilter_.erase(kind) == 0) agendaFilter_.insert(kind);
  notifyChanged();
  saveCalendarPreferences();
}

void AstroCalendarState::setAllAgendaFilterKinds(bool on) {
  agendaFilter_.clear();
  if (on) agendaFilter_.insert(env_.agendaFilterKinds.begin(), env_.agendaFilterKinds.end());
  notifyChanged();
  saveCalendarPreferences();
}

void AstroCalendarState::onPlaceChanged() {
  if (!mounted() || !page_.readPlace) return;
  const auto [latitude, longitude] = page_.readPlace();
  if (latitude == latitude_ && longitude == longitude_) return;
  latitude_ = latitude;
  longitude_ = longitude;
  currentKey_.reset();
  if (!env_.isVisible || env_.isVisible()) {
    reloadCalendar();
    notifyChanged();
  } else {
    // A hidden page notes the new coordinates at once but leaves the loading to onBuild. Without a
    // visibility hook the page counts as visible.
    refreshWhenVisible_ = true;
  }
}

void AstroCalendarState::onBuild() {
  if (!refreshWhenVisible_ || (env_.isVisible && !env_.isVisible())) return;
  // Cleared before the reload is queued, so another build in the meantime does not queue a second
  // one. Where afterFrame is available, the reload and its notification run outside the build that
  // asked for them.
  refreshWhenVisible_ = false;
  const Alive alive = alive_;
  auto reload = [this, alive] {
    if (alive.expired() || !mounted()) return;
    reloadCalendar();
    notifyChanged();
  };
  if (env_.afterFrame) {
    env_.afterFrame(std::move(reload));
  } else {
    reload();
  }
}

void AstroCalendarState::saveCalendarPreferences() {
  if (env_.writeText) {
    env_.writeText(kKindKey, std::string(calendarKindName(kind_)));
    env_.writeText(kViewKey, std::string(storedCalendarViewName(view_)));
  }
  if (env_.writeTextList && env_.agendaFilterName) {
    std::vector<std::string> on;
    std::vector<std::string> known;
    // Both lists are written in the environment's order, with known holding the kinds that are off
    // as well.
    for (const AgendaFilterKind kind : env_.agendaFilterKinds) {
      known.push_back(env_.agendaFilterName(kind));
      if (agendaFilter_.count(kind) > 0) on.push_back(known.back());
    }
    env_.writeTextList(kFilterKey, on);
    env_.writeTextList(kFilterKnownKey, known);
  }
}

void AstroCalendarState::restoreCalendarPreferences() {
  if (!mounted()) return;
  if (env_.readText) {
    if (const std::optional<std::string> stored = env_.readText(kKindKey)) {
      if (const std::optional<CalendarKind> kind = calendarKindNamed(*stored)) {
        // A stored kind that is not offered now is ignored, and the current kind stays.
        if (*kind == CalendarKind::events || dataSourceOf(*kind) != nullptr) kind_ = *kind;
      }
    }
    // A page that sets startInDayView, to true or false, overrides the stored view. Otherwise only
    // a stored day view is brought back; a stored week or month leaves the constructor's month
    // view.
    if (!page_.startInDayView) {
      if (env_.readText(kViewKey) == std::optional<std::string>("day")) view_ = CalendarView::day;
    }
  }
  if (env_.readTextList && env_.agendaFilterName) {
    if (const auto storedOn = env_.readTextList(kFilterKey)) {
      std::vector<std::string> allNames;
      for (const AgendaFilterKind kind : env_.agendaFilterKinds) allNames.push_back(env_.agendaFilterName(kind));
      const std::vector<std::string> on = restoredAgendaFilterNames(allNames, *storedOn, env_.readTextList(kFilterKnownKey));
      agendaFilter_.clear();
      // Goes through the known kinds rather than the names, so a name that matches no present kind
      // is dropped.
      for (const AgendaFilterKind kind : env_.agendaFilterKinds) {
        if (std::find(on.begin(), on.end(), env_.agendaFilterName(kind)) != on.end()) agendaFilter_.insert(kind);
      }
    }
  }
  reloadCalendar();
  notifyChanged();
}

}  // namespace orvane::planning
