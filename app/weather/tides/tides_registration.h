#pragma once

namespace orvane::weather {

// Registers the tide pages of the front page (station, model, search), the
// tide search's sources, the pinned station's restore and its place in the
// plans (opened and saved), and the cards' network statistics sheet. Part of
// registerWeatherModule().
void registerTides();

}  // namespace orvane::weather
