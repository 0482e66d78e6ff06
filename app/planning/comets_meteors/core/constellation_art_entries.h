#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::planning {

// One constellation's artwork: its IAU abbreviation with its usual capitals
// ("Ori", "CVn") and the image among the app's assets.
struct ConstellationArtEntry {
  std::string abbreviation;
  std::string assetPath;  // "assets/sky/constellation_art_orion.webp"
};

// The artworks of the 88 constellations: Orion and Ursa Major first, then
// the others by abbreviation. The same list on every call.
const std::vector<ConstellationArtEntry>& constellationArtEntries();

// The first entry whose abbreviation equals `abbreviation` exactly
// (case-sensitive), or nullptr.
const ConstellationArtEntry* findConstellationArtEntry(std::string_view abbreviation);

}  // namespace orvane::planning
