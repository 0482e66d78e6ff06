/*
 * Turns the computed day fractions of Sun, Moon and Milky Way events into dated events for one
 * place. recomputeSunEventTimeline() builds a request from the date, the settings and the display
 * zone's offsets, runs the computer on a background thread, and passes the result to apply() only
 * when no newer call, date or place has overtaken it. apply() fills the slots first and builds the
 * rise and set, twilight, day and night lists from them, so its order of steps matters.
 * setTimelineDate() only moves the date; recomputing is left to its caller.
 */
#include "common/context/sun_event_timeline.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/zoned_date_time.h"
#include "common/context/display_day.h"
#include "common/context/engine_date_time.h"
#include "common/settings/ephemeris_settings.h"
#include "platform/core/async.h"

namespace orvane::common::inline context {

namespace {

// The Sun list's entries in order: the slot each fills, its type, and its
// altitude (a band limit is read from the settings when the result is applied).
enum class SlotAltitude { fixed, blueLow, blueHigh, goldenHigh };
// The altitude counts only for a fixed source; rows that take a band limit from the settings carry
// 0 as a filler.
struct SunEntry {
  TimelineSlot slot;
  EventType type;
  SlotAltitude source;
  double altitude;
};
// The row order must match the order of the computed fractions, because apply() reads both with
// the same index.
constexpr SunEntry kSunEntries[] = {
    {TimelineSlot::astronomicalRise, EventType::AstronomicalRise, SlotAltitude::fixed, -18},
    {TimelineSlot::nauticalRise, EventType::NauticalRise, SlotAltitude::fixed, -12},
    {TimelineSlot::grayRise, EventType::GrayRise, SlotAltitude::blueLow, 0},
    {TimelineSlot::civilRise, EventType::CivilRise, SlotAltitude::fixed, -6},
    {TimelineSlot::blueRise, EventType::BlueRise, SlotAltitude::blueHigh, 0},
    {TimelineSlot::sunrise, EventType::Sunrise, SlotAltitude::fixed, 0},
    {TimelineSlot::goldenRise, EventType::GoldenRise, SlotAltitude::goldenHigh, 0},
    {TimelineSlot::goldenSet, EventType::GoldenSet, SlotAltitude::goldenHigh, 0},
    {TimelineSlot::sunset, EventType::Sunset, SlotAltitude::fixed, 0},
    {TimelineSlot::blueSet, EventType::BlueSet, SlotAltitude::blueHigh, 0},
    {TimelineSlot::civilSet, EventType::CivilSet, SlotAltitude::fixed, -6},
    {TimelineSlot::graySet, EventType::GraySet, SlotAltitude::blueLow, 0},
    {TimelineSlot::nauticalSet, EventType::NauticalSet, SlotAltitude::fixed, -12},
    {TimelineSlot::astronomicalSet, EventType::AstronomicalSet, SlotAltitude::fixed, -18},
    {TimelineSlot::morningGolden, EventType::MorningGolden, SlotAltitude::fixed, 0},
    {TimelineSlot::eveningGolden, EventType::EveningGolden, SlotAltitude::fixed, 0},
};
// The last two rows, the golden hours of morning and evening, may be missing from a result and
// then leave empty slots; the rows before them must be there.
constexpr std::size_t kRequiredSunEntries = 14;
// These two index the next day's fractions, which follow the same row order as kSunEntries: row 3
// is civilRise, row 0 astronomicalRise. Moving rows means changing them too.
constexpr std::size_t kNextMorningCivilDawn = 3;   // rising through −6
constexpr std::size_t kNextMorningAstronomical = 0;  // rising through −18

constexpr TimelineSlot kTwilightOrder[] = {
    TimelineSlot::astronomicalRise, TimelineSlot::nauticalRise, TimelineSlot::grayRise,  TimelineSlot::civilRise,
    TimelineSlot::blueRise,         TimelineSlot::sunrise,      TimelineSlot::goldenRise, TimelineSlot::goldenSet,
    TimelineSlot::sunset,           TimelineSlot::blueSet,      TimelineSlot::civilSet,   TimelineSlot::graySet,
    TimelineSlot::nauticalSet,      TimelineSlot::astronomicalSet,
};
constexpr TimelineSlot kRiseSetSlots[] = {TimelineSlot::civilRise, TimelineSlot::sunrise, TimelineSlot::sunset,
                                          TimelineSlot::civilSet,  TimelineSlot::moonrise, TimelineSlot::moonset};
constexpr TimelineSlot kDaySlots[] = {TimelineSlot::sunrise,  TimelineSlot::sunset,    TimelineSlot::moonrise,
                                      TimelineSlot::moonset,  TimelineSlot::blueRise,  TimelineSlot::blueSet,
                                      TimelineSlot::grayRise, TimelineSlot::graySet,   TimelineSlot::goldenRise,
                                      TimelineSlot::goldenSet};

// An empty slot still carries the date as its time, so code that needs an instant, such as the
// azimuth steps in apply(), can read it without a test.
DayEvent emptySlot(const base::DateTime& date) { return DayEvent{EventType::None, date, 0, 0}; }

template <typename Event>
void sortByTime(std::vector<Event>& events) {
  // The stable sort keeps events of the same millisecond in the order in which they were added.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.time.millisecondsSinceEpoch() < b.time.millisecondsSinceEpoch();
  });
}

std::vector<SkyArcPoint> arcPointsAt(const base::DateTime& wallClock, double latitude, double longitude) {
  return astro::sky::milkyWayCoreArcPoints(displayWallClockToEngine(wallClock), latitude, longitude);
}

MilkyWayDayEvent milkyWayEventOf(const astro::sky::MilkyWayEventRecord& record, const DisplayDay& day) {
  MilkyWayDayEvent event;
  event.type = record.type;
  // The fraction has no date of its own; the day passed in decides whether the event falls on this
  // date or the next.
  event.time = day.at(record.time);
  event.altitude = record.altitude;
  event.azimuth = record.azimuth;
  event.arcPoints = record.arcPoints;
  return event;
}

// The display zone's offset at every 10-minute reading of its clocks over
// the date and the next one: the worker has no zone of its own.
std::vector<double> sampleOffsetsOf(const base::DateTime& date) {
  std::vector<double> offsets;
  offsets.reserve(astro::sky::kSampleOffsetCount);
  for (std::size_t i = 0; i < astro::sky::kSampleOffsetCount; ++i) {
    const int minute = static_cast<int>(i) * astro::sky::kSampleMinutes;
    // The minute runs far past 59 and is carried into hours and days: minute 1500 becomes 01:00 on
    // the next date. Building the fields in UTC keeps clock changes out of this step; the line
    // below places them in the display zone.
    const base::DateTime fields = base::DateTime::utc(date.year(), date.month(), date.day(), 0, minute);
    const base::DateTime instant = platform::toSelectedTimeZoneWallClock(base::WallClock::of(fields));
    // Dividing minutes by 60.0 keeps partial hours: 330 minutes give 5.5.
    offsets.push_back(static_cast<double>(platform::selectedZoneOffset(instant).inMinutes()) / 60.0);
  }
  return offsets;
}

void validate(const astro::sky::SunEventDay& day) {
  // apply() reads the next day's entries and both Moon fractions without a bounds test, so short
  // lists have to be stopped here.
  if (day.sunFractions.size() < kRequiredSunEntries || day.nextDaySunFractions.size() < kRequiredSunEntries ||
      day.moonFractions.size() < 2) {
    throw std::runtime_error("The sun-event day computation returned incomplete lists");
  }
}

}  // namespace

void SunEventTimeline::ViewFlag::setValue(bool value) {
  // Setting the value it already has notifies nobody, so apply() can clear the flag each time.
  if (value_ == value) return;
  value_ = value;
  notifyChanged();
}

SunEventTimeline::SunEventTimeline(base::DateTime date, double latitude, double longitude,
                                   SunEventDayComputer computer)
    : date_(date), computer_(std::move(computer)), latitude_(latitude), longitude_(longitude) {
  if (!computer_) throw std::invalid_argument("SunEventTimeline: the day computation is empty");
  // Until the first apply() each slot is empty and stands at the date.
  slots_.fill(emptySlot(date));
}

std::unique_ptr<SunEventTimeline> initSunEventTimeline(const base::DateTime& date, double latitude,
                                                       double longitude) {
  return std::make_unique<SunEventTimeline>(date, latitude, longitude);
}

bool setTimelineDate(SunEventTimeline& timeline, const base::DateTime& t) {
  // The day is judged in the display zone: 23:30 UTC is already the next date in a zone two hours
  // ahead.
  const base::ZonedDateTime z = platform::toSelectedTimeZone(t);
  const base::DateTime& date = timeline.date_;
  // On the same day the stored date stays untouched, time of day included, and false tells the
  // caller that the day has not changed.
  if (z.year() == date.year() && z.month() == date.month() && z.day() == date.day()) return false;
  timeline.date_ =
      base::DateTime::local(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second(), z.millisecond());
  return true;
}

QCoro::Task<> recomputeSunEventTimeline(SunEventTimeline& timeline, bool notify) {
  // Raising the number at the start makes an earlier computation that is still running out of
  // date, so the latest call wins whichever finishes first.
  const std::int64_t generation = ++timeline.generation_;
  // Copies of the inputs, to be compared with the timeline's values after the await.
  const double latitude = timeline.latitude_;
  const double longitude = timeline.longitude_;
  const base::DateTime date = timeline.date_;

  astro::sky::SunEventDayRequest request;
  request.year = static_cast<int>(date.year());
  request.month = date.month();
  request.day = date.day();
  request.bandLimits = {ephemerisSetting("blueLow"), ephemerisSetting("blueHigh"), ephemerisSetting("goldenLow"),
                        ephemerisSetting("goldenHigh")};
  request.latitude = latitude;
  request.longitude = longitude;
  // The worker computes in the display zone: it gets that zone's offsets at
  // the two midnights of that zone it counts its day fractions from.
  request.utcOffsetHours = DisplayDay(date).utcOffsetHours();
  // Day 32 of January is carried into 1 February. The next day gets its own offset because the
  // clocks may change between the two midnights.
  request.nextDayUtcOffsetHours =
      DisplayDay(base::DateTime::utc(date.year(), date.month(), date.day() + 1)).utcOffsetHours();
  request.sampleOffsetHours = sampleOffsetsOf(date);

  const std::weak_ptr<std::monostate> alive = timeline.lifetime_;
  // The lambda owns copies of the computer and the request, so the worker thread never reaches
  // into the timeline, which may change or go away meanwhile.
  auto work = [computer = timeline.computer_, request] { return computer(request); };
  QCoro::Task<astro::sky::SunEventDay> computation = platform::runInBackground(std::move(work));
  const astro::sky::SunEventDay day = co_await std::move(computation);

  // The lifetime test has to stand first: when it is true, the rest of the condition, which reads
  // the timeline, is skipped. An overtaken result is dropped before validate(), so it cannot throw
  // either.
  if (alive.expired() || timeline.generation_ != generation || !(timeline.date_ == date) ||
      timeline.latitude_ != latitude || timeline.longitude_ != longitude) {
    co_return;
  }
  validate(day);
  timeline.apply(day, request, notify);
}

QCoro::Task<> ensureSunEventTimeline(SunEventTimeline& timeline) {
  if (!timeline.computed()) co_await recomputeSunEventTimeline(timeline, true);
}

void SunEventTimeline::apply(const astro::sky::SunEventDay& day, const astro::sky::SunEventDayRequest& request,
                             bool notify) {
  // The offsets come from the request, so the fractions are turned back into times from the same
  // midnights they were counted from.
  const DisplayDay today(date_, request.utcOffsetHours);
  const DisplayDay nextDay(base::DateTime::utc(date_.year(), date_.month(), date_.day() + 1),
                           request.nextDayUtcOffsetHours);
  computed_ = true;
  daySamples_ = day.daySamples;

  const double blueLow = ephemerisSetting("blueLow");
  const double blueHigh = ephemerisSetting("blueHigh");
  const double goldenHigh = ephemerisSetting("goldenHigh");
  for (std::size_t i = 0; i < std::size(kSunEntries); ++i) {
    const SunEntry& entry = kSunEntries[i];
    DayEvent& target = slots_[static_cast<std::size_t>(entry.slot)];
    // A negative fraction means that the event does not occur on this day; an index past the end
    // of a shorter list is treated alike.
    const bool present = i < day.sunFractions.size() && day.sunFractions[i] >= 0;
    if (!present) {
      target = emptySlot(date_);
      continue;
    }
    double altitude = entry.altitude;
    switch (entry.source) {
      case SlotAltitude::fixed:
        break;
      case SlotAltitude::blueLow:
        altitude = blueLow;
        break;
      case SlotAltitude::blueHigh:
        altitude = blueHigh;
        break;
      case SlotAltitude::goldenHigh:
        altitude = goldenHigh;
        break;
    }
    // A fraction of 0.25 is a quarter of a day after today's midnight. The azimuth stays 0 here
    // and is filled in below for sunrise and sunset only.
    target = DayEvent{entry.type, today.at(day.sunFractions[i]), altitude, 0};
  }
  // Sunrise and sunset carry the Sun's azimuth, moonrise and moonset the
  // Moon's: at the event, or at the date when the slot is empty.
  for (const TimelineSlot sunSlot : {TimelineSlot::sunrise, TimelineSlot::sunset}) {
    DayEvent& event = slots_[static_cast<std::size_t>(sunSlot)];
    event.azimuth = astro::sunPositionAt(displayWallClockToEngine(event.time), latitude_, longitude_).azimuth;
  }
  const std::pair<TimelineSlot, EventType> moonSlots[] = {{TimelineSlot::moonrise, EventType::Moonrise},
                                                          {TimelineSlot::moonset, EventType::Moonset}};
  // Index 0 is the rise and 1 the set, in moonSlots as in moonFractions.
  for (std::size_t i = 0; i < 2; ++i) {
    DayEvent& event = slots_[static_cast<std::size_t>(moonSlots[i].first)];
    event = day.moonFractions[i] >= 0 ? DayEvent{moonSlots[i].second, today.at(day.moonFractions[i]), 0, 0}
                                      : emptySlot(date_);
    event.azimuth = astro::moonAzimuthAtDateTime(displayWallClockToEngine(event.time), latitude_, longitude_);
  }

  riseSetEvents_.clear();
  for (const TimelineSlot s : kRiseSetSlots) {
    if (!slot(s).isEmpty()) riseSetEvents_.push_back(slot(s));
  }
  sortByTime(riseSetEvents_);
  twilightSlots_.clear();
  // Empty slots are kept here, unlike in the other lists, so each twilight event has a fixed
  // position: sunrise is at index 5 even when an earlier one is missing.
  for (const TimelineSlot s : kTwilightOrder) twilightSlots_.push_back(slot(s));

  dayEvents_.clear();
  for (const TimelineSlot s : kDaySlots) {
    if (!slot(s).isEmpty()) dayEvents_.push_back(slot(s));
  }
  // The next morning's civil dawn, listed as the gray rise that follows the night.
  if (const double fraction = day.nextDaySunFractions[kNextMorningCivilDawn]; fraction >= 0) {
    dayEvents_.push_back(DayEvent{EventType::GrayRise, nextDay.at(fraction), -6, 0});
  }
  sortByTime(dayEvents_);

  coreSamples_ = day.coreSamples;

  morningMilkyWayEvents_.clear();
  eveningMilkyWayEvents_.clear();
  // Both times come from the slots filled above. When the Sun does not rise or set, the empty
  // slot's time, the date itself, serves as the limit.
  const std::int64_t sunriseMs = sunrise().time.millisecondsSinceEpoch();
  const std::int64_t sunsetMs = sunset().time.millisecondsSinceEpoch();
  const auto place = [&](const MilkyWayDayEvent& event) {
    const std::int64_t ms = event.time.millisecondsSinceEpoch();
    // With sunrise at 06:00 and sunset at 20:00, an event at 03:00 goes to the morning, one at
    // 22:00 to the evening, and one at 13:00 to neither list.
    if (ms <= sunriseMs) morningMilkyWayEvents_.push_back(event);
    if (ms >= sunsetMs) eveningMilkyWayEvents_.push_back(event);
  };
  for (const astro::sky::MilkyWayEventRecord& record : day.milkyWayEvents) place(milkyWayEventOf(record, today));
  // The two ends of astronomical twilight join the Milky Way events as markers. Their arc points
  // are computed here, since a slot has none.
  for (const TimelineSlot s : {TimelineSlot::astronomicalSet, TimelineSlot::astronomicalRise}) {
    const DayEvent& marker = slot(s);
    if (marker.isEmpty()) continue;
    MilkyWayDayEvent event;
    // Assigns only the DayEvent part; the arc points are set separately on the next line.
    static_cast<DayEvent&>(event) = marker;
    event.arcPoints = arcPointsAt(marker.time, latitude_, longitude_);
    place(event);
  }
  if (!morningMilkyWayEvents_.empty() || !eveningMilkyWayEvents_.empty()) {
    sortByTime(morningMilkyWayEvents_);
    sortByTime(eveningMilkyWayEvents_);
  }

  nightEvents_ = morningMilkyWayEvents_;
  nightEvents_.insert(nightEvents_.end(), eveningMilkyWayEvents_.begin(), eveningMilkyWayEvents_.end());
  // The next day's events skip place(), so they go into the night list whatever their hour, and
  // the morning and evening lists stay with this date.
  for (const astro::sky::MilkyWayEventRecord& record : day.nextDayMilkyWayEvents) {
    nightEvents_.push_back(milkyWayEventOf(record, nextDay));
  }
  // The dawn that ends the coming night closes the list; it is added without arc points.
  if (const double fraction = day.nextDaySunFractions[kNextMorningAstronomical]; fraction >= 0) {
    MilkyWayDayEvent dawn;
    static_cast<DayEvent&>(dawn) = DayEvent{EventType::AstronomicalRise, nextDay.at(fraction), -18, 0};
    nightEvents_.push_back(std::move(dawn));
  }
  sortByTime(nightEvents_);

  // Cleared even when notify is false; the flag tells its own listeners if it was set. Both
  // notifications come last, so listeners find the lists complete.
  viewFlag_.setValue(false);
  if (notify) notifyChanged();
}

}  // namespace orvane::common::context
