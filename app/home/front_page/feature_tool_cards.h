#pragma once

#include <string_view>

#include "home/front_page/tool_card_entry.h"

namespace orvane::home {

// Tool cards that other features bring to the tool groups of the home menu
// (the measure tools) but that never stand on the front page, so they stay
// out of the catalogue. Start-up registers them; a later entry with the same
// id replaces the earlier one.
void registerFeatureToolCard(ToolCardEntry entry);

// The catalogue's visible entry with the id, else the feature card with it, else nullptr.
const ToolCardEntry* findGroupToolCard(std::string_view id);

}  // namespace orvane::home
