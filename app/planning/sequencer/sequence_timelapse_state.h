#pragma once

#include <optional>
#include <string>

#include "base/duration.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/eclipse_planner/sequence/core/shoot_schedule_request.h"
#include "planning/sequencer/core/timelapse_figures.h"

namespace orvane::planning {

// What the timelapse panel's host hands it, all optional.
struct TimelapseHostInputs {
  // Sets the shooting time on load.
  std::optional<base::Duration> window;
  std::optional<double> suggestedIntervalSeconds;
  // Names the host's context: the interval is also remembered per key.
  std::optional<std::string> contextKey;
  std::optional<base::DateTime> start;
  // The embedded layout of pills and the storage summary.
  bool compact = false;
  // The Auto Shoot plan's title; none: the calculator's title.
  std::optional<std::string> planTitle;
};

// The timelapse panel's choices, kept under "tl.": the interval (s, also per
// context key), the shooting time (min) and the playback frame rate.
class SequenceTimelapseState {
 public:
  static constexpr double kDefaultInterval = 4;
  static constexpr double kDefaultDurationMinutes = 60;
  static constexpr double kDefaultFrameRate = 30;

  explicit SequenceTimelapseState(TimelapseHostInputs host);

  // Opens the preferences and takes the stored choices, then the host's
  // suggested interval and window.
  void load();

  double interval() const { return interval_; }
  double durationMinutes() const { return duration_; }
  double frameRate() const { return frameRate_; }
  const TimelapseHostInputs& host() const { return host_; }
  // Both a start and a window were given.
  bool knowsWindow() const { return host_.start.has_value() && host_.window.has_value(); }

  void setInterval(double seconds);
  void setDurationMinutes(double minutes);
  void setFrameRate(double framesPerSecond);

  TimelapseFigures figures() const { return timelapseFigures(interval_, duration_, frameRate_); }
  // The host's start, else the planning time.
  base::DateTime start() const;
  std::optional<ShootToolSelection> selection() const;
  // The frames from the start, one interval apart, titled `title` (the host's
  // plan title wins); none without frames or with no interval.
  std::optional<ShootScheduleRequest> autoShootPlan(const std::string& title) const;

  // True, and remembered, when the selection's signature differs from the
  // last one published.
  bool takeNewSignature(const ShootToolSelection& selection);

 private:
  TimelapseHostInputs host_;
  common::PrefixedPrefs prefs_{"tl."};
  double interval_ = kDefaultInterval;
  double duration_ = kDefaultDurationMinutes;
  double frameRate_ = kDefaultFrameRate;
  std::string lastSignature_;
};

}  // namespace orvane::planning
