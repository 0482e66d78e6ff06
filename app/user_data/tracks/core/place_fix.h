#pragma once

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Why a place could not be measured from a series of fixes.
enum class PlaceFixFailureReason { tooFewPoints, notAround, notCircular, degenerate, moved };

// The message of each reason, in the order of the members.
inline constexpr std::array<std::string_view, 5> kPlaceFixFailureMessageKeys{
    "trk_center_too_few", "trk_center_not_around", "trk_center_not_circular", "trk_center_degenerate",
    "trk_center_moved"};

struct PlaceFixFailure {
  PlaceFixFailureReason reason = PlaceFixFailureReason::tooFewPoints;
  friend bool operator==(const PlaceFixFailure&, const PlaceFixFailure&) = default;
};

// A measured place, degrees.
struct PlaceFix {
  double latitude = 0;
  double longitude = 0;
  friend bool operator==(const PlaceFix&, const PlaceFix&) = default;
};

using PlaceFixResult = std::variant<PlaceFixFailure, PlaceFix>;

// A flat frame in metres around a series of fixes: x east, y north.
struct LocalPlaneFrame {
  double originLatitude = 0;
  double originLongitude = 0;
  double metresPerDegreeLatitude = 0;
  double metresPerDegreeLongitude = 0;
};

// The frame centred on the mean of the fixes (longitudes averaged across the
// 180° meridian where they straddle it). At least one fix.
LocalPlaneFrame buildLocalPlaneFrame(const std::vector<KmlPoint>& fixes);

// The centre of a walk around something: at least 8 fixes.
PlaceFixResult findWalkedCentre(const std::vector<KmlPoint>& fixes);
// The place of fixes taken standing still: at least 30 fixes.
PlaceFixResult findAveragedPosition(const std::vector<KmlPoint>& fixes);

}  // namespace orvane::user_data
