#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"
#include "geodata/elevation/core/elevation_source_order.h"

namespace orvane::map {

using common::ElevationReading;
using common::ElevationSource;
using geodata::orderedElevationProviders;

// The name of a source; `elevationWord` is the message "Elevation" that
// follows "Google "; opentopodata shows the reading's label when it has one.
std::string elevationSourceLabel(const ElevationReading& reading, std::string_view elevationWord);

// The source's resolution tag when its reading has no label: "30m", "1-5m", "Tile", "90m" or none.
std::optional<std::string_view> defaultResolutionTag(ElevationSource source);

// A reading's label: the name alone without a tag; the name, a space and a
// tag in square brackets as it is; else the name and " [tag]" with every " m"
// of the tag made "m". The reading's own label is the tag, except for opentopodata.
std::string elevationReadingLabel(const ElevationReading& reading, std::string_view elevationWord);

// The reading to prefer: the first with a height of the local sources in
// order, else the first with a height, else none.
std::optional<ElevationReading> preferredElevationCandidate(const std::vector<ElevationReading>& readings,
                                                            const std::array<ElevationSource, 3>& localOrder);

// Where an elevation value v (metres) comes from; values count as equal when
// they differ by less than 0.006 m. The first rule that holds gives it.
struct ElevationOriginInputs {
  std::optional<double> threeDTilesGround{};
  std::optional<ElevationReading> chosenReading{};
  // A linked camera marker counting from sea level: its bottom height.
  std::optional<double> seaLevelMarkerHeight{};
  std::optional<double> appliedSpotElevation{};
  std::vector<ElevationReading> orderedReadings{};
};
enum class ElevationOriginKind { threeDTiles, chosenReading, marker, savedSpot, reading, custom };
struct ElevationOrigin {
  ElevationOriginKind kind = ElevationOriginKind::custom;
  std::optional<ElevationReading> reading{};  // for chosenReading and reading
  bool operator==(const ElevationOrigin&) const = default;
};
ElevationOrigin elevationOrigin(double value, const ElevationOriginInputs& inputs);

// The below-ground warning applies when the detected elevation D is known,
// the entered ground g is more than 0.5 m below it, and the eye (g + eye
// height) is below D + 0.5 m.
bool belowGroundWarning(std::optional<double> detected, double ground, double eyeHeight);

// The radius choices of saved spots, metres: 1, 5, 10, 20, 50 m, or in US
// units 3, 15, 30, 50, 100 ft.
std::array<double, 5> radiusChoices(bool usUnits);
// The index of the choice nearest to `metres` over both lists, so that a
// radius keeps its place when the unit system changes.
std::size_t snapToRadiusChoice(double metres);

}  // namespace orvane::map
