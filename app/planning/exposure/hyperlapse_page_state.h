#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/hyperlapse_plan.h"

namespace orvane::planning {

// The hyperlapse page's inputs, kept under "hyper.".
class HyperlapsePageState {
 public:
  common::PrefixedPrefs& prefs() { return prefs_; }
  const HyperlapseInputs& inputs() const { return inputs_; }
  const std::string& distanceText() const { return distanceText_; }
  const std::optional<base::DateTime>& startTime() const { return startTime_; }

  // Loads the preferences and applies what is stored: "mode" 0 or 1, each
  // number only when above 0, "startMs" as a local time.
  void restore();

  // A typed distance: a positive number becomes the distance and is stored;
  // anything else keeps the previous one.
  void onDistanceTextChanged(const std::string& text);
  void setMode(HyperlapseMode mode);
  void setIntervalSec(double seconds);
  void setDurationMin(double minutes);
  void setMoveMeters(double metres);
  void setFps(double fps);
  // Sets the start time (local) and stores it as "startMs".
  void setStartTime(base::DateTime time);

  // The start time, else `fallback` (the planning time or now).
  base::DateTime startTimeOr(base::DateTime fallback) const { return startTime_.value_or(fallback); }
  HyperlapseResult result() const { return computeHyperlapse(inputs_); }

 private:
  common::PrefixedPrefs prefs_{"hyper."};
  HyperlapseInputs inputs_;
  std::string distanceText_;
  std::optional<base::DateTime> startTime_;
};

// YYYY-MM-DD HH:MM of a local time.
std::string formatHyperlapseStartTime(const base::DateTime& time);

}  // namespace orvane::planning
