#pragma once

#include <set>

namespace orvane::planning::ephemeris {

// What an aircraft transit is planned against.
enum class SkyTargetKind { sun, moon, sundog, rainbow };

using SkyTargetKinds = std::set<SkyTargetKind>;

}  // namespace orvane::planning::ephemeris
