#pragma once

#include <qcoro/qcorotask.h>

#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

// Beyond this latitude the Web-Mercator night-light tiles end.
inline constexpr double kMercatorLatitudeLimit = 85.05112878;

// The dome of a place built afresh: the night-light tiles of the recent dates
// around it (its tile and the eight neighbours; columns wrap round, rows
// outside the grid are left out), each the median over the dates, turned into
// light sources and spread over the sky above the terrain horizon. `force`
// also reloads the terrain past the memories and the tile cache. Throws
// NightLightError when no date has the place's tile (with the error of the
// tile requests) or when no tile reads as an image.
QCoro::Task<SkyglowDome> computeSkyglowDome(bool force, double latitude, double longitude);

// The dome of a place, remembered by place key: throws std::invalid_argument
// "Invalid skyglow coordinates: <lat>,<lng>" for a coordinate that is not a
// finite latitude within ±90 and longitude within ±180; the empty dome beyond
// the Web-Mercator grid; unless `force`, the remembered dome. A forced call
// forgets the place's remembered terrain first.
QCoro::Task<SkyglowDome> getSkyglowAt(double latitude, double longitude, bool force = false);

// Forgets the place's remembered dome and terrain tile set.
void evictSkyglowPlace(double latitude, double longitude);

// Makes the dome of the place the current dome of SkyglowLayerState: stops
// when that place is current or already loading; otherwise clears the current
// dome (views show no glow rather than the old place's), loads, and publishes
// the result unless another place was asked for meanwhile. Each change of the
// current dome increases the revision. Never fails: a failed load leaves the
// current dome cleared and lets a later call try again.
QCoro::Task<> refreshSkyglowAt(double latitude, double longitude);

// Forgets every remembered dome, tile and tile set, and the tile cache's
// resolved folder.
void forgetSkyglowMemories();

}  // namespace orvane::planning
