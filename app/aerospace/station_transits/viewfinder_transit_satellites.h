#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/transit_path_set.h"

namespace orvane::aerospace {

class StationTransitLayer;

// The spacecraft the viewfinder's satellite overlay draws instead of the
// user's own selection while a station transit is opened from the map, by
// label; none gives the viewfinder its selection back. Colours are ARGB and
// none exactly when the trackers are. Process-wide, UI loop.
const std::optional<std::map<std::string, SatelliteTracker>>& viewfinderTransitSatellites();
const std::optional<std::map<std::string, std::uint32_t>>& viewfinderTransitColours();

// Builds a tracker for each element set (an empty memo, the set's SGP4 state)
// and publishes them with their colours, or clears both for none; then
// raises the viewfinder's satellite revision once. A set that cannot be
// initialised raises Sgp4Error and nothing is published.
void setViewfinderSatellites(std::optional<std::map<std::string, TleRecord>> elements,
                             std::optional<std::map<std::string, std::uint32_t>> colours);

// The colour of a set's paths: the palette's moon colour when the first
// entry's transit crosses the Moon, else its sun colour (planets too).
std::uint32_t transitBaseColour(const TransitPathSet& set);
// The colour blended half-way towards opaque white: the second source's.
std::uint32_t halfwayToWhite(std::uint32_t argb);

// Publishes the set's spacecraft, one per entry: labelled with the base name,
// or the base name, a space and the source label when there are several;
// in the base colour, the "OEM" ones lightened when there are several. Marks
// the layer as having published them. Nothing for a set without entries.
void showTransitSatellitesInViewfinder(StationTransitLayer& layer, const TransitPathSet& set);

// A page that shows one predicted transit publishes its spacecraft the same
// way: labelled with the prediction's name, in the Moon's colour for a Moon
// transit, else the Sun's. It clears with setViewfinderSatellites(none) when
// it closes.
void showPredictionInViewfinder(const StationTransitPrediction& prediction, const TleRecord& elements);

}  // namespace orvane::aerospace
