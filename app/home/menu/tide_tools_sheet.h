#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/tides/tide_tool_actions.h"

class QWidget;

namespace orvane::home {

// The group id of the tide tools sheet.
inline constexpr std::string_view kTideToolsGroupId = "tide_tools";

// The entries of the tide tool group in their order ("tides", "noaa_tides",
// "tide_search"), keeping those that can be offered now.
std::vector<std::string> tideToolEntries();

// Opens the tide tools sheet from the home page `context`, on the tool
// `lastToolId` when given; the cards' "Open on Main Page" button then opens
// the chosen tool in the home page's tool panel.
void openTideToolsSheet(const QWidget* context, std::optional<std::string> lastToolId = std::nullopt);

// Closes the sheet that `context` stands in, lets going back from the tool's
// panel reopen the sheet on that tool, and asks the home page to open the
// tool's panel.
void openTideToolPanel(const QWidget* context, weather::TideCardKind kind, const QWidget* home);

}  // namespace orvane::home
