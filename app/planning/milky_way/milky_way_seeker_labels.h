#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "planning/milky_way/core/milky_way_composition.h"
#include "planning/milky_way/core/milky_way_seeker_filter.h"

namespace orvane::planning {

// The display name of a composition: "MW Arch at ∠30°", "Reversed Winter MW
// Arch at ∠30°", "MWC Rise"; "mw_seeker_comp_custom" when there is none.
// cards and viviz are the two message catalogues the texts come from.
std::string compositionLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                             const std::optional<MilkyWayComposition>& composition);

// The four dimensions of the seeker's filter, each edited by its own picker.
enum class SeekerFilterDimension { weekday, moonPhase, moonPosition, moonGap };

// One checkable member of a dimension: its value (a weekday 1..7 or the
// bucket's index) and label, in the dimension's order.
struct SeekerFilterMember {
  int value;
  std::string label;
};

std::string seekerFilterTitle(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                              SeekerFilterDimension dimension);
// Weekdays are the locale's full names, Monday first.
std::vector<SeekerFilterMember> seekerFilterMembers(const common::AppLocalizations& cards,
                                                    const common::AppLocalizations& viviz,
                                                    const common::FormatContext& format,
                                                    SeekerFilterDimension dimension);

// The dimension's set as member values, and a filter with it replaced.
std::set<int> seekerFilterValues(const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension);
MilkyWaySeekerFilter withSeekerFilterValues(const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                                            const std::set<int>& values);

}  // namespace orvane::planning
