#pragma once

#include <string>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "user_data/landmark_plans/core/server_plan.h"

namespace orvane::user_data {

// The shot's time in the zone of the plan's camera place: the date with its
// weekday, a space and the time with seconds; with `next`, wrapped as
// "Next <time>" (udl_plan_next).
std::string shotTimeText(const common::AppLocalizations& messages, const common::FormatContext& format,
                         const ServerPlan& plan, const ServerPlanShot& shot, bool next);

// The shot's detail line, its parts joined with " · ": the distance when it
// is finite, the quality as a whole percentage when above 0, the body's
// altitude ("Sun 5.3°" or "Moon 5.3°") and, for the Moon, the Sun's altitude.
std::string shotDetailText(const common::AppLocalizations& messages, const ServerPlanShot& shot, double distance);

// "Popular <popularity>": the popular badge's tooltip.
std::string popularBadgeTooltip(const common::AppLocalizations& messages, std::int64_t popularity);

}  // namespace orvane::user_data
