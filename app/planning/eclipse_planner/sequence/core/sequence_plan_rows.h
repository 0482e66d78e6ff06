#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"

namespace orvane::planning {

// Everything a schedule's rows are planned from besides the frame times and
// the limits (the "exp." settings, the lens, the sky and the place).
struct SequencePlanSettings {
  common::ExposureSubjectSet selectedSubjects{common::ExposureSubject::background};  // "exp.selected_subjects"
  double genericInterval = 5;  // "exp.generic_interval", seconds
  double aperture = 8;         // "exp.aperture"
  int iso = 100;               // "exp.iso"
  ExposureLimitSettings limits;
  int rampingPriority = 1;  // "exp.ramping_priority"
  bool bracketsOn = false;  // "exp.brackets_on"
  int bracketShots = 5;     // "exp.bracket_shots"
  double focalLength = 50;  // mm
  std::optional<double> noTrackerLimit;  // seconds, at declination 0
  double skyglow = 0;                     // 0..1
  double latitude = 0;                    // degrees, the reference place
  double longitude = 0;
};

// One frame time with its subjects' lights.
struct ScheduleFrameLights {
  base::DateTime time;
  std::vector<SubjectLight> lights;  // at least one
};

// The lights of every frame time (subjectEvsAt for the settings' place,
// subjects and skyglow).
std::vector<ScheduleFrameLights> scheduleFrameLights(std::span<const base::DateTime> times,
                                                     const SequencePlanSettings& settings,
                                                     const FramingTest& isInFraming = {});

// The schedule's plan rows, one per frame: the brightest light (rounded to a
// third of a stop) as the row's EV and exposure, the darkest as its dark side
// when the frame has more than one light, the subjects' names joined with "+"
// as its note; each solved within `limits` cut to the row's subjects, and
// bracketed per row (precision mode) when brackets are on. Empty when no
// subject is selected.
std::vector<EclipseExposureRow> buildSequenceRows(std::span<const ScheduleFrameLights> frames,
                                                  const ExposureLimits& limits, const SequencePlanSettings& settings);

// The text that changes whenever an input of the rows does: the request's
// identity, `cameraKey` (whether the ramp controller is on and, while on, the
// camera's identity, exposure data and shot overhead) and every setting, joined
// with "|".
std::string sequencePlanCacheKey(const std::string& requestIdentity, const std::string& cameraKey,
                                 const SequencePlanSettings& settings);

}  // namespace orvane::planning
