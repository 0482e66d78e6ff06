#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/core/hgt_tiles.h"
#include "planning/skyglow/core/terrain_horizon.h"

namespace orvane::planning {

// The elevation tile of a name from the maker's elevation service (its
// address the "elevation.hgt_base_url" setting) through the skyglow tile
// cache, read by readElevationTileReply; remembered for the process, a tile
// that could not be had too (it is not asked for again unless forced). Null
// when there is no address, no answer or no usable one. Never throws.
QCoro::Task<std::shared_ptr<const geodata::HgtTile>> loadElevationTile(std::string tileName, bool force);

// The tiles within 50 km of the place, loaded one after another and
// remembered under the place key; none (also remembered) when not one of them
// could be had. Never throws.
QCoro::Task<std::optional<ElevationTileSet>> loadElevationTileSet(double latitude, double longitude, bool force);

// The terrain horizon of the place (360 values, degrees); all zeros when no
// terrain can be had. Never throws.
QCoro::Task<std::vector<double>> computeHorizonProfile(bool force, double latitude, double longitude);

// Forgets the remembered tile set of the place's key.
void forgetElevationTileSet(double latitude, double longitude);

// Forgets every remembered tile and tile set.
void forgetElevationTiles();

}  // namespace orvane::planning
