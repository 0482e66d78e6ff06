#pragma once

namespace orvane::root {

// The weather area's services and views where planning asks for them: the
// ephemeris page's weather and tide tools, its weather tab's hours, the
// cloud-sea card's sight-line rating and the eclipse table's forecast sky. Planning and weather are
// feature areas that may not include each other; this edge is the root's.
void connectWeatherToPlanning();

}  // namespace orvane::root
