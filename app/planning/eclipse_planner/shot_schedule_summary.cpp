#include "planning/eclipse_planner/shot_schedule_summary.h"

#include <cmath>
#include <cstdint>

#include "common/format/value_formatters.h"

namespace orvane::planning {

std::string fpsText(double fps) { return common::formatNumberCompact(fps); }

std::string shotScheduleSummary(const common::AppLocalizations& messages, const ShotScheduleFacts& facts,
                                const BracketingSettings& bracketing) {
  const auto frames = static_cast<std::int64_t>(facts.shotTimes.size());
  const std::int64_t spanSeconds =
      facts.shotTimes.empty() ? 0 : facts.shotTimes.back().difference(facts.shotTimes.front()).inSeconds();
  const std::string locale = messages.localeName();
  const std::string span = common::formatDurationHms(locale, static_cast<double>(spanSeconds));
  const bool positiveFps = facts.playbackFps && *facts.playbackFps > 0;
  const auto clipArguments = [&](common::MessageArguments arguments) {
    const double fps = *facts.playbackFps;
    arguments["clip"] = common::formatDurationHms(locale, static_cast<double>(frames) / fps);
    arguments["fps"] = fpsText(fps);
    return arguments;
  };
  if (facts.allowsBracketing && bracketing.on && bracketing.shotsPerBracket > 1) {
    common::MessageArguments arguments{
        {"groups", frames}, {"originals", frames * bracketing.shotsPerBracket}, {"span", span}};
    if (!positiveFps) return messages.formatMessage("schedule_shoot_summary_adaptive", arguments);
    return messages.formatMessage("schedule_shoot_summary_adaptive_clip", clipArguments(std::move(arguments)));
  }
  common::MessageArguments arguments{{"frames", frames}, {"span", span}};
  // The plain form also takes a rate that is not a number: its clip then reads "—".
  if (!positiveFps && !(facts.playbackFps && std::isnan(*facts.playbackFps))) {
    return messages.formatMessage("schedule_shoot_summary", arguments);
  }
  return messages.formatMessage("schedule_shoot_summary_clip", clipArguments(std::move(arguments)));
}

}  // namespace orvane::planning
