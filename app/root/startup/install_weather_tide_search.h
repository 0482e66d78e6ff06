#pragma once

namespace orvane::root {

// The tide search: its data sources, the reminder editor of its hits, its
// front-page card ("tide_search") and its view in the home tool panel.
void installWeatherTideSearch();

}  // namespace orvane::root
