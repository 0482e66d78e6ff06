/*
 * Labels elevation readings, picks a preferred one, traces a height value back to its origin and
 * maps spot radii to fixed choices. A label joins the source's name with a resolution tag, taken
 * from the reading or else from the source's default. elevationOrigin compares values in a fixed
 * order, so when several inputs hold the same height the earlier rule names the origin.
 */
#include "map/pins/core/elevation_sources.h"

#include <cmath>
#include <limits>

namespace orvane::map {
namespace {

constexpr double kSameElevation = 0.006;

// A missing value equals nothing, so absent inputs simply fail their rule.
bool same(std::optional<double> a, double b) { return a && std::abs(*a - b) < kSameElevation; }

}  // namespace

std::string elevationSourceLabel(const ElevationReading& reading, std::string_view elevationWord) {
  switch (reading.source) {
    case ElevationSource::copernicus:
      return "Copernicus30";
    case ElevationSource::googleElevation:
      return "Google " + std::string(elevationWord);
    case ElevationSource::gpxz:
      return "GPXZ";
    case ElevationSource::opentopodata:
      return reading.label && !reading.label->empty() ? *reading.label : "OpenTopoData";
    case ElevationSource::ign:
      return "IGN";
    case ElevationSource::terrarium:
      return "TerrariumTile";
    case ElevationSource::srtm90:
      return "Srtm90";
    case ElevationSource::esriTerrain3d:
      return "Esri Terrain3D";
  }
  return {};
}

std::optional<std::string_view> defaultResolutionTag(ElevationSource source) {
  switch (source) {
    case ElevationSource::copernicus:
      return "30m";
    case ElevationSource::ign:
      return "1-5m";
    case ElevationSource::terrarium:
    case ElevationSource::esriTerrain3d:
      return "Tile";
    case ElevationSource::srtm90:
      return "90m";
    default:
      return std::nullopt;
  }
}

std::string elevationReadingLabel(const ElevationReading& reading, std::string_view elevationWord) {
  const std::string name = elevationSourceLabel(reading, elevationWord);
  std::optional<std::string> tag;
  // For opentopodata the label already serves as the name, so using it as the tag too would show
  // it twice.
  if (reading.label && reading.source != ElevationSource::opentopodata) {
    tag = *reading.label;
  } else if (const auto fallback = defaultResolutionTag(reading.source)) {
    tag = std::string(*fallback);
  }
  if (!tag) return name;
  if (tag->size() >= 2 && tag->front() == '[' && tag->back() == ']') return name + " " + *tag;
  std::string compact;
  for (std::size_t i = 0; i < tag->size(); ++i) {
    // Drops just the space before an "m": a Copernicus reading labelled "30 m" becomes
    // "Copernicus30 [30m]", while other spaces stay.
    if ((*tag)[i] == ' ' && i + 1 < tag->size() && (*tag)[i + 1] == 'm') continue;
    compact += (*tag)[i];
  }
  return name + " [" + compact + "]";
}

std::optional<ElevationReading> preferredElevationCandidate(const std::vector<ElevationReading>& readings,
                                                            const std::array<ElevationSource, 3>& localOrder) {
  // The sources form the outer loop, so their order decides before the order of the readings; a
  // reading without a height is passed over and the next source gets its turn.
  for (const ElevationSource local : localOrder) {
    for (const auto& reading : readings) {
      if (reading.source == local && reading.height) return reading;
    }
  }
  for (const auto& reading : readings) {
    if (reading.height) return reading;
  }
  return std::nullopt;
}

ElevationOrigin elevationOrigin(double value, const ElevationOriginInputs& inputs) {
  if (same(inputs.threeDTilesGround, value)) return {.kind = ElevationOriginKind::threeDTiles};
  if (inputs.chosenReading && same(inputs.chosenReading->height, value)) {
    return {.kind = ElevationOriginKind::chosenReading, .reading = inputs.chosenReading};
  }
  if (same(inputs.seaLevelMarkerHeight, value)) return {.kind = ElevationOriginKind::marker};
  if (same(inputs.appliedSpotElevation, value)) return {.kind = ElevationOriginKind::savedSpot};
  for (const auto& reading : inputs.orderedReadings) {
    if (same(reading.height, value)) return {.kind = ElevationOriginKind::reading, .reading = reading};
  }
  // No rule held, so the default kind, custom, stands without a reading.
  return {};
}

bool belowGroundWarning(std::optional<double> detected, double ground, double eyeHeight) {
  // With 100 m detected and ground entered as 99 m, an eye height of 1.2 m warns (100.2 < 100.5),
  // but 1.7 m does not (100.7).
  return detected && ground < *detected - 0.5 && ground + eyeHeight < *detected + 0.5;
}

std::array<double, 5> radiusChoices(bool usUnits) {
  // Feet are turned into metres here, so both lists can be compared with the same radius.
  if (usUnits) return {3 * 0.3048, 15 * 0.3048, 30 * 0.3048, 50 * 0.3048, 100 * 0.3048};
  return {1, 5, 10, 20, 50};
}

std::size_t snapToRadiusChoice(double metres) {
  std::size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const bool us : {false, true}) {
    const auto choices = radiusChoices(us);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const double distance = std::abs(choices[i] - metres);
      // The two lists share their indexes. 30.48 m is exactly 100 ft and gives index 4, which is
      // 50 m in the metric list; the metric list alone would have chosen 20 m at index 3. On a tie
      // the earlier, metric entry stays.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
  }
  return best;
}

}  // namespace orvane::map
