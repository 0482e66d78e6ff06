#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/calendar_date.h"
#include "base/date_time.h"
#include "common/state/coalesced_notifier.h"
#include "planning/sky_events/calendar/calendar_data_source.h"
#include "planning/sky_events/calendar/core/calendar_kind.h"
#include "planning/sky_events/calendar/core/calendar_load_keys.h"
#include "planning/sky_events/calendar/core/calendar_weeks.h"
#include "planning/sky_events/core/sky_event_record.h"
#include "platform/core/listenable.h"

namespace orvane::planning {

using SkyEventList = std::vector<SkyEventRecord>;
using SharedSkyEventList = std::shared_ptr<const SkyEventList>;
// The agenda filter: the kinds of rows the events view shows.
using AgendaFilter = std::set<AgendaFilterKind>;

// One saved plan of a day, for the day details.
struct CalendarPlanRow {
  std::string planId;
  QString title;
  // The shots saved inside the plan; a badge shows them when above 0.
  int count = 0;
  // The instant of the shot.
  base::DateTime shotTime{};
};

// A further row of the events legend (the plan marker).
struct CalendarLegendRow {
  QString label;
  QColor colour;
  double size = 0;  // logical pixels
};

// What the calendar's opener hands it.
struct AstroCalendarPage {
  // The date-time to open on: a wall clock of the selected display zone held
  // as a device-local date-time.
  base::DateTime initialDateTime;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  // Called with a display-zone wall clock when the user picks a day or an event.
  std::function<void(const base::DateTime& wallClock)> onDateTimePicked;
  // The wall clocks of the user's saved plans.
  std::vector<base::DateTime> planDates;
  std::function<std::vector<CalendarPlanRow>(const base::CalendarDate& day)> planRowsForDay;
  std::function<void(const std::string& planId)> openPlan;
  // The bell of a plan row: adds the shot to the app's own reminders.
  std::function<void(QWidget* context, const CalendarPlanRow& plan)> addPlanReminder;
  std::vector<CalendarLegendRow> extraLegendEntries;
  // Notifies when the place may have changed; readPlace gives latitude and
  // longitude in degrees. Both may be empty: the place stays.
  platform::Listenable* placeNotifier = nullptr;
  std::function<std::pair<double, double>()> readPlace;
  // Builds the events view of a date-time with the filter in force; in the
  // workspace split it reports the day at its top through `syncDayFromAgenda`
  // (empty in the page's own layout).
  std::function<QWidget*(QWidget* parent, const base::DateTime& wallClock, const AgendaFilter& filter,
                         std::function<void(const base::CalendarDate& day)> syncDayFromAgenda)>
      agendaForDateTime;
  // The home workspace's split of the page's two halves: whether the page
  // `context` can show one, and the split of the two halves (a new widget for
  // the caller to place; null, the halves staying the caller's, when none is
  // available).
  std::function<bool(const QWidget* context)> workspaceSplitAvailable;
  std::function<QWidget*(const QWidget* context, QWidget* first, QWidget* second)> buildWorkspaceSplit;
  // true: open the events view; false: the calendar view; none: the calendar
  // view unless the stored view is the events view.
  std::optional<bool> startInDayView;
};

// What a month's event computation is given besides the settings and zone
// the computation reads itself.
struct EventRangeQuery {
  base::DateTime utcStart;
  base::DateTime utcEnd;
  double latitude = 0;
  double longitude = 0;
};

// The display zone as the events key and the event worker need it.
struct CalendarZone {
  std::string name;  // empty: none
  std::optional<std::int64_t> fixedOffsetMinutes;
};

// How the calendar reaches the world around it; the page fills the parts that
// need its widget, the rest have application defaults
// (defaultAstroCalendarEnvironment). Tests replace any of them.
struct AstroCalendarEnvironment {
  std::function<void()> selectionFeedback;
  // Shows a short message of the cards catalogue by key.
  std::function<void(const char* messageKey)> showMessage;
  std::function<void()> closePage;
  // Whether the page is the current route (or has none).
  std::function<bool()> isVisible;
  // Today in the selected display zone; the device's current year.
  std::function<base::CalendarDate()> today;
  std::function<std::int64_t()> currentYear;
  // 0 Sunday ... 6 Saturday.
  std::function<int()> firstWeekday;
  // Whether the system is OpenHarmony, which offers no aurora or weather kind.
  bool isOpenHarmony = false;
  std::function<std::vector<std::shared_ptr<CalendarDataSource>>()> dataSources;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToAuroraTables;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToEphemerisSettings;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToDisplaySettings;
  std::function<std::int64_t()> ephemerisRevision;
  std::function<CalendarZone()> zone;
  // Converts a display-zone wall clock to the UTC instant it means.
  std::function<base::DateTime(const base::DateTime& wallClock)> wallClockToUtc;
  // The sky events of a range, computed off the UI loop.
  std::function<QCoro::Task<SharedSkyEventList>(EventRangeQuery query)> computeEvents;
  // A record's moment as a display-zone wall clock, and the home card that
  // picking it reveals (none for kinds without one).
  std::function<base::DateTime(const SkyEventRecord&)> eventWallClock;
  std::function<std::optional<std::string>(const SkyEventRecord&)> homeCardOf;
  // Runs `fired` once after the delay; the returned function cancels it.
  std::function<std::function<void()>(std::chrono::milliseconds delay, std::function<void()> fired)> startTimer;
  // Runs after the current frame.
  std::function<void(std::function<void()>)> afterFrame;
  // The preference store's text and text-list values.
  std::function<std::optional<std::string>(const std::string& key)> readText;
  std::function<std::optional<std::vector<std::string>>(const std::string& key)> readTextList;
  std::function<void(const std::string& key, const std::string& value)> writeText;
  std::function<void(const std::string& key, const std::vector<std::string>& value)> writeTextList;
  // Every agenda filter kind in order, and its stored name.
  std::vector<AgendaFilterKind> agendaFilterKinds;
  std::function<std::string(AgendaFilterKind)> agendaFilterName;
};

// The app-wide list of computed sky events by events key: filled by every
// calendar page, read by every later one, never emptied while the app runs.
std::map<std::string, SharedSkyEventList>& skyEventListCache();

// The app-wide counters the calendar writes when an event is picked.
struct CalendarPickSignals {
  std::int64_t calendarPickCount = 0;
  std::optional<std::string> calendarCardRequest;
};
CalendarPickSignals& calendarPickSignals();

// The state of one astronomy calendar page: what it shows, its loads and
// caches, and the operations of its controls. Every operation runs on the UI
// loop; views listen to it and rebuild. Pending loads outlive the page: their
// results still fill the caches.
class AstroCalendarState : public common::CoalescedNotifier {
 public:
  AstroCalendarState(AstroCalendarPage page, AstroCalendarEnvironment environment);
  ~AstroCalendarState() override;

  // Subscribes, reloads and restores the stored preferences.
  void open();

  const AstroCalendarPage& page() const { return page_; }
  const AstroCalendarEnvironment& environment() const { return env_; }

  // What is shown.
  base::CalendarDate monthAnchor() const { return monthAnchor_; }
  base::CalendarDate selectedDay() const { return selectedDay_; }
  const base::DateTime& selectedDateTime() const { return selectedDateTime_; }
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  CalendarKind kind() const { return kind_; }
  CalendarView view() const { return view_; }
  const AgendaFilter& agendaFilter() const { return agendaFilter_; }
  std::optional<CalendarKind> describedKind() const { return describedKind_; }
  bool descriptionVisible() const { return descriptionVisible_; }
  bool descriptionTimerRunning() const { return static_cast<bool>(cancelDescriptionTimer_); }
  // The day keys of the saved plans' dates.
  const std::set<std::int64_t>& planDayKeys();

  // Loading.
  const SharedSkyEventList& events() const { return events_; }
  bool eventsLoading() const { return eventsLoading_; }
  const std::optional<CalendarRangeData>& pageData() const { return pageData_; }
  bool pageDataLoading() const { return pageDataLoading_; }
  const std::optional<std::string>& currentKey() const { return currentKey_; }
  bool refreshWhenVisible() const { return refreshWhenVisible_; }

  // The data sources of the other kinds, in the order moon, night, aurora,
  // weather (no aurora or weather on OpenHarmony); the source of a kind.
  std::vector<std::shared_ptr<CalendarDataSource>> dataSources() const;
  std::shared_ptr<CalendarDataSource> dataSourceOf(CalendarKind kind) const;
  // The kinds the kind bar offers: events, then the sources' kinds.
  std::vector<CalendarKind> offeredKinds() const;

  // Week arithmetic with the first weekday in force.
  int firstWeekday() const;
  base::CalendarDate weekStartOf(const base::CalendarDate& date) const;
  base::CalendarDate gridStartOf(const base::CalendarDate& month) const;
  base::CalendarDate today() const;

  // Operations of the controls.
  void setCalendarView(CalendarView view);
  void toggleWeekView();
  void selectCalendarKind(CalendarKind kind);
  void pickDay(const base::CalendarDate& date, bool closeOnSecondTap = true);
  void pickEvent(const SkyEventRecord& record);
  void goToPeriod(const base::CalendarDate& date);
  void setMonthYear(std::int64_t year, int month);
  void goToToday();
  void syncDayFromAgenda(const base::CalendarDate& date);
  // Switches one agenda filter kind; all on or all off.
  void toggleAgendaFilterKind(AgendaFilterKind kind);
  void setAllAgendaFilterKinds(bool on);

  // Each rebuild of the page: a change while the page was covered reloads
  // once it is visible again.
  void onBuild();
  // The page is going away: the timer stops, subscriptions end, pending
  // loads only fill the caches.
  void close();

  // Loading of the current month and of its neighbours.
  void reloadCalendar();
  SharedSkyEventList eventsOfMonth(const base::CalendarDate& month);
  std::optional<CalendarRangeData> pageDataOfMonth(const base::CalendarDate& month);
  void onAuroraTablesChanged();
  // The range and keys of a month.
  MonthRange rangeOf(const base::CalendarDate& month) const { return monthRangeOf(month); }
  std::string eventsKeyOf(const base::CalendarDate& month) const;
  std::string pageKeyOf(const base::CalendarDate& month) const;

  void saveCalendarPreferences();
  void restoreCalendarPreferences();

  // The page key of every neighbouring month being loaded.
  const std::set<std::string>& prefetching() const { return prefetching_; }
  const std::map<std::string, CalendarRangeData>& pageDataCache() const { return pageDataCache_; }
  bool eventsInFlight(const std::string& eventsKey) const { return eventLoadsInFlight_.count(eventsKey) > 0; }

 private:
  struct PendingEvents;
  using Alive = std::weak_ptr<int>;

  bool mounted() const { return !closed_; }
  void hideDescription();
  void onPlaceChanged();
  void loadCurrentEvents(const std::string& eventsKey, const std::string& pageKey);
  void loadCurrentPageData(const std::string& pageKey);
  std::shared_ptr<PendingEvents> computeRangeEvents(const base::CalendarDate& month, const std::string& eventsKey);
  void applyFinishedPageLoad(const std::string& finishedKey);
  base::DateTime localMidnight(const base::CalendarDate& date) const;
  static QCoro::Task<> runEventComputation(std::shared_ptr<PendingEvents> pending,
                                           std::function<QCoro::Task<SharedSkyEventList>(EventRangeQuery)> compute,
                                           EventRangeQuery query, std::string key);
  static QCoro::Task<> runPageLoad(Alive alive, AstroCalendarState* state, std::shared_ptr<CalendarDataSource> source,
                                   CalendarKind kind, base::CalendarDate month, std::string pageKey, bool current);

  AstroCalendarPage page_;
  AstroCalendarEnvironment env_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool closed_ = false;

  base::CalendarDate monthAnchor_;
  base::CalendarDate selectedDay_;
  base::DateTime selectedDateTime_;
  double latitude_ = 0;
  double longitude_ = 0;
  CalendarKind kind_ = CalendarKind::events;
  CalendarView view_ = CalendarView::month;
  AgendaFilter agendaFilter_;
  std::optional<CalendarKind> describedKind_;
  bool descriptionVisible_ = false;
  std::function<void()> cancelDescriptionTimer_;
  bool refreshWhenVisible_ = false;
  std::optional<std::set<std::int64_t>> planDayKeys_;

  SharedSkyEventList events_;
  bool eventsLoading_ = false;
  std::optional<CalendarRangeData> pageData_;
  bool pageDataLoading_ = false;
  std::optional<std::string> currentKey_;
  std::map<std::string, CalendarRangeData> pageDataCache_;
  std::set<std::string> prefetching_;
  std::map<std::string, std::shared_ptr<PendingEvents>> eventLoadsInFlight_;

  std::vector<platform::ListenerHandle> subscriptions_;
};

}  // namespace orvane::planning
