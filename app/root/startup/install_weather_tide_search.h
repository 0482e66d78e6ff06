#pragma once

namespace orvane::root {

// The tide search: its data sources, its front-page card ("tide_search")
// and its view in the home tool panel (its reminders are the tide cards').
void installWeatherTideSearch();

}  // namespace orvane::root
