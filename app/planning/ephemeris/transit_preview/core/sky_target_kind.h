#pragma once

#include <set>

#include "common/geo/sky_target_kind.h"

namespace orvane::planning::ephemeris {

using common::SkyTargetKind;
using SkyTargetKinds = std::set<SkyTargetKind>;

}  // namespace orvane::planning::ephemeris
