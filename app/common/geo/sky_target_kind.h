#pragma once

namespace orvane::common::inline geo {

// What an aircraft transit is planned against or predicted for, in the order
// the user picks from.
enum class SkyTargetKind { sun, moon, sundog, rainbow };

}  // namespace orvane::common::geo
