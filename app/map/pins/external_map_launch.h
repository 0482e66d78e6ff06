#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "geodata/map_apps/core/external_map_apps.h"

namespace orvane::map {

// The channel through which HarmonyOS opens other map applications.
inline constexpr const char* kMapNavigationChannel = "orvane/map_nav";

// Opens a place in another map application. Only HarmonyOS hands places over
// this way (`harmonyOs`, the running system by default); elsewhere it returns
// at once. Petal Maps opens through "openPetalMaps" with the latitude and
// longitude of `appPoint` and the name; any other application through
// "launchMapIntent" with its launch link, and when that does not answer true,
// its web address (when it has one) in an external application. A failure of
// the channel reaches the caller.
QCoro::Task<> openInExternalMapApp(const geodata::ExternalMapApp& app, common::GeoPoint wgs84Point,
                                   common::GeoPoint appPoint, std::optional<std::string> name,
                                   std::optional<bool> harmonyOs = std::nullopt);

}  // namespace orvane::map
