#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "home/front_page/tool_card_entry.h"

namespace orvane::home {

// The release status up to which catalogue entries are visible.
inline constexpr ReleaseStage kHighestVisibleReleaseStatus = ReleaseStage::admin;

// The 60 tool cards that may stand on the front page, in catalogue order.
// Built on first use and kept, like every list below.
const std::vector<ToolCardEntry>& toolCardCatalogue();
// The catalogue entries whose release status is visible, in catalogue order.
const std::vector<ToolCardEntry>& visibleToolCards();
// The visible entries by id.
const std::map<std::string, const ToolCardEntry*, std::less<>>& toolCardsById();
// The ids of the visible entries, in catalogue order.
const std::vector<std::string>& allToolCardIds();
// The ids of the pinned visible entries (dayview and sun_moon).
const std::set<std::string, std::less<>>& pinnedCardIds();

// The visible entry with the id, or nullptr.
const ToolCardEntry* findToolCard(std::string_view id);
bool isCatalogueCard(std::string_view id);
// The photo calculator entries of the catalogue: the star-trail and timelapse
// calculators and the planets page.
const ToolCardEntry& starTrailCalculatorEntry();
const ToolCardEntry& timelapseCalculatorEntry();
const ToolCardEntry& planetsEntry();
// A catalogue card whose release status is neither alpha nor internal.
bool hasFrontPageStatus(std::string_view id);
bool isPinnedCard(std::string_view id);

}  // namespace orvane::home
