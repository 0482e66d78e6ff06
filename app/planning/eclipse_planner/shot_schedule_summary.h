#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/exposure/bracketing_settings.h"

namespace orvane::planning {

// What the one-line summary of a planned shot schedule reads of the planner.
struct ShotScheduleFacts {
  std::vector<base::DateTime> shotTimes{};// the planned shot instants, in order
  bool allowsBracketing = false;          // the planner offers bracketed shots
  std::optional<double> playbackFps{};    // the rate of the clip made from the frames
};

// "120 frames · 1h 00m 00s · 4s clip @ 30 fps" and its forms: frames and
// span (first to last shot, whole seconds) always; the clip length and rate
// with a positive rate (the plain form also with one that is not a number);
// with bracketing on and more than one shot per bracket, the time points and
// the originals they give instead of frames.
std::string shotScheduleSummary(const common::AppLocalizations& messages, const ShotScheduleFacts& facts,
                                const BracketingSettings& bracketing);

// The rate as written in the summary: whole rates without decimals (24),
// others as their shortest text (29.97).
std::string fpsText(double fps);

}  // namespace orvane::planning
