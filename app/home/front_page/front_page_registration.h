#pragma once

namespace orvane::home {

// Fills the display settings' front-page operations, the card availability
// check and the feature catalogue's tool-card glyphs.
// Part of registerHomeModule().
void registerFrontPage();

// Puts the measure tools' cards whose pages their features build, the Moon
// card and the constellations card into the home menu's tool groups.
// Part of registerHomeModule().
void registerFeatureToolCards();

}  // namespace orvane::home
