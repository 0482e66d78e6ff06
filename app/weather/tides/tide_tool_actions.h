#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace orvane::weather {

// The three tide tools, each a card of the tide tools group and a panel of
// the home page.
enum class TideCardKind { model, station, search };

// The tool entry id of a tide tool: "tides", "noaa_tides", "tide_search".
std::string_view tideToolEntryId(TideCardKind kind);

// The app-wide action of the tide cards' "Open on Main Page" button: set by
// the tide tools sheet each time it opens (replacing the earlier one), empty
// until then, which hides the button.
std::function<void(const QWidget* context, TideCardKind kind)>& openTideToolOnMainPage();

}  // namespace orvane::weather
