/*
 * Keeps the choices for a sequence of sky positions over several days and resolves them into a
 * start, an end and a step. Range, step and time of day are stored under the body's name, so
 * another body brings its own set and drops the chosen dates. Dates are not stored; those not
 * chosen are derived from the planning time given to each query. The range counts both its first
 * and its last day.
 */
#include "planning/exposure/multi_day_sequence_state.h"

namespace orvane::planning {
namespace {

base::DateTime dateOf(const base::DateTime& t) { return base::DateTime::local(t.year(), t.month(), t.day()); }

// Works on calendar days and not on spans of 24 hours, so midnight stays midnight across a clock
// change. It relies on DateTime::local carrying an overlong day into the next month: 30 January
// plus 3 asks for day 33.
base::DateTime plusDays(const base::DateTime& date, int days) {
  return base::DateTime::local(date.year(), date.month(), date.day() + days);
}

// Whole calendar days from a to b (both midnights; a day of a clock change is still one day).
int daysBetween(const base::DateTime& a, const base::DateTime& b) {
  // Both dates are rebuilt as UTC midnights, which lie exact multiples of 86400000 ms apart.
  // Between local midnights a 23-hour day would divide to 0.
  const auto utcDay = [](const base::DateTime& t) { return base::DateTime::utc(t.year(), t.month(), t.day()); };
  return static_cast<int>((utcDay(b).millisecondsSinceEpoch() - utcDay(a).millisecondsSinceEpoch()) / 86400000);
}

}  // namespace

// Uses the current body_, so body_ has to be set before a per-body setting is read or written.
std::string MultiDaySequenceState::key(const char* field) const {
  return std::string(sequenceBodyName(body_)) + "." + field;
}

void MultiDaySequenceState::restore(std::optional<base::DateTime> hostStartDate, std::optional<int> hostRangeDays) {
  prefs_.load();
  if (const auto body = prefs_.getInt("body"); body && *body >= 0 && *body <= 3) {
    body_ = static_cast<SequenceBody>(*body);
  }
  if (auto planet = prefs_.getString("planet")) planet_ = std::move(*planet);
  if (auto comet = prefs_.getString("comet")) comet_ = std::move(*comet);
  labels_ = prefs_.getInt("labels").value_or(1) != 0;
  // Must follow the choice of body, which names the keys, and come before the host's dates,
  // because it resets both dates and the range.
  loadBodySettings();
  if (hostStartDate) {
    startDate_ = dateOf(*hostStartDate);
    if (hostRangeDays) range_ = *hostRangeDays;
    // The start day counts as the first, hence the minus 1: 10 May with a range of 7 ends on 16
    // May. The host's range applies only together with a start date and is not stored.
    endDate_ = plusDays(*startDate_, range_ - 1);
  }
}

void MultiDaySequenceState::loadBodySettings() {
  const SequenceBodySettings settings =
      sequenceBodySettings(body_, prefs_.getInt(key("range")), prefs_.getInt(key("step")), prefs_.getInt(key("time")));
  range_ = settings.rangeDays;
  step_ = settings.stepDays;
  timeOfDay_ = settings.timeOfDayMinutes;
  startDate_.reset();
  endDate_.reset();
}

void MultiDaySequenceState::chooseBody(SequenceBody body) {
  body_ = body;
  // Runs after body_ has changed, so the range, step and time read here are those of the new body.
  loadBodySettings();
  prefs_.setInt("body", static_cast<int>(body));
}

void MultiDaySequenceState::choosePlanet(const std::string& name) {
  planet_ = name;
  prefs_.setString("planet", name);
}

void MultiDaySequenceState::chooseRange(int days) {
  range_ = days;
  // Drops a chosen end, so that sequenceEndDate derives it from the new range; kept, it would
  // override the range.
  endDate_.reset();
  prefs_.setInt(key("range"), days);
}

void MultiDaySequenceState::chooseStep(int days) {
  step_ = days;
  prefs_.setInt(key("step"), days);
}

void MultiDaySequenceState::chooseTimeOfDay(int hour, int minute) {
  timeOfDay_ = hour * 60 + minute;
  prefs_.setInt(key("time"), *timeOfDay_);
}

void MultiDaySequenceState::chooseStartDate(const base::DateTime& date) {
  startDate_ = dateOf(date);
  endDate_.reset();
}

void MultiDaySequenceState::chooseEndDate(const base::DateTime& date) {
  // Without a chosen start the end is measured from midnight of the date itself.
  const base::DateTime start = startDate_.value_or(dateOf(date));
  // An end before the start is moved up to the start, so the range cannot fall below 1.
  const base::DateTime end = dateOf(date) < start ? start : dateOf(date);
  endDate_ = end;
  // Counts both ends: 10 to 16 May are 6 days apart and give a range of 7.
  range_ = daysBetween(start, end) + 1;
  prefs_.setInt(key("range"), range_);
}

void MultiDaySequenceState::toggleDateLabels() {
  labels_ = !labels_;
  prefs_.setInt("labels", labels_ ? 1 : 0);
}

base::DateTime MultiDaySequenceState::sequenceStartDate(const base::DateTime& planning) const {
  return startDate_.value_or(dateOf(planning));
}

base::DateTime MultiDaySequenceState::sequenceEndDate(const base::DateTime& planning) const {
  // A chosen end wins; otherwise the end moves with the start, which itself follows the planning
  // date until one is chosen.
  return endDate_.value_or(plusDays(sequenceStartDate(planning), range_ - 1));
}

std::pair<int, int> MultiDaySequenceState::sequenceTimeOfDay(const base::DateTime& planning) const {
  // Splits minutes since midnight: 1350 gives 22:30. Without a chosen time the planning time's
  // hour and minute are used.
  if (timeOfDay_) return {*timeOfDay_ / 60, *timeOfDay_ % 60};
  return {planning.hour(), planning.minute()};
}

base::DateTime MultiDaySequenceState::sequenceStartDateTime(const base::DateTime& planning) const {
  const base::DateTime d = sequenceStartDate(planning);
  const auto [hour, minute] = sequenceTimeOfDay(planning);
  return base::DateTime::local(d.year(), d.month(), d.day(), hour, minute);
}

base::DateTime MultiDaySequenceState::sequenceEndDateTime(const base::DateTime& planning) const {
  const base::DateTime d = sequenceEndDate(planning);
  // The end takes the same time of day as the start, so the two lie whole calendar days apart.
  const auto [hour, minute] = sequenceTimeOfDay(planning);
  return base::DateTime::local(d.year(), d.month(), d.day(), hour, minute);
}

std::vector<DayPosition> MultiDaySequenceState::positions(const base::DateTime& planning, double latitude,
                                                          double longitude, SequenceTarget::CometSampler comet) const {
  // The sampler is passed on only when a comet has been chosen; otherwise the target gets a null
  // one.
  SequenceTarget target{.body = body_, .planetName = planet_, .comet = comet_ ? std::move(comet) : nullptr};
  return computeSequencePositions(target, sequenceStartDateTime(planning), sequenceEndDateTime(planning), step_,
                                  latitude, longitude);
}

}  // namespace orvane::planning
