#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/multi_day_sequence.h"

namespace orvane::planning {

// The multi-day sequence card's choices, kept under "md.": the body (each
// body with its own range, step and time of day), the planet, the comet and
// the date-label flag. Dates and times are local; the start and end dates
// are midnight of their day.
class MultiDaySequenceState {
 public:
  common::PrefixedPrefs& prefs() { return prefs_; }
  SequenceBody body() const { return body_; }
  const std::string& planetName() const { return planet_; }
  const std::optional<std::string>& cometName() const { return comet_; }
  int rangeDays() const { return range_; }
  int stepDays() const { return step_; }
  bool showDateLabels() const { return labels_; }
  const std::optional<base::DateTime>& startDate() const { return startDate_; }
  const std::optional<base::DateTime>& endDate() const { return endDate_; }

  // Loads the preferences and applies "body" (0 .. 3), "planet", "comet",
  // "labels" (absent: on) and the body's settings; then the host's fixed
  // start date when given.
  void restore(std::optional<base::DateTime> hostStartDate = std::nullopt,
               std::optional<int> hostRangeDays = std::nullopt);

  // Chooses a body: its stored range, step and time replace the current
  // ones, the chosen dates are cleared; stores "body".
  void chooseBody(SequenceBody body);
  void choosePlanet(const std::string& name);
  // A range preset: the end follows the start again; stores the body's range.
  void chooseRange(int days);
  void chooseStep(int days);
  // Stores the body's time as minutes after midnight.
  void chooseTimeOfDay(int hour, int minute);
  void chooseStartDate(const base::DateTime& date);
  // An end before the start becomes the start; the range follows.
  void chooseEndDate(const base::DateTime& date);
  // Flips the date labels and stores "labels" as 1 or 0.
  void toggleDateLabels();

  // The chosen dates and time, else what the planning time gives.
  base::DateTime sequenceStartDate(const base::DateTime& planning) const;
  base::DateTime sequenceEndDate(const base::DateTime& planning) const;
  std::pair<int, int> sequenceTimeOfDay(const base::DateTime& planning) const;
  base::DateTime sequenceStartDateTime(const base::DateTime& planning) const;
  base::DateTime sequenceEndDateTime(const base::DateTime& planning) const;

  // The positions at the place for the planning time; a comet samples through `comet`.
  std::vector<DayPosition> positions(const base::DateTime& planning, double latitude, double longitude,
                                     SequenceTarget::CometSampler comet = {}) const;

 private:
  void loadBodySettings();
  std::string key(const char* field) const;

  common::PrefixedPrefs prefs_{"md."};
  SequenceBody body_ = SequenceBody::sun;
  std::string planet_ = "Venus";
  std::optional<std::string> comet_;
  std::optional<base::DateTime> startDate_;
  std::optional<base::DateTime> endDate_;
  std::optional<int> timeOfDay_;  // minutes after midnight
  int range_ = 30;
  int step_ = 1;
  bool labels_ = true;
};

}  // namespace orvane::planning
