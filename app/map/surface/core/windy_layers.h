#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_box.h"

namespace orvane::map {

// The weather map's overlays, forecast models and altitude levels, and which
// models cover which part of the world.

struct WindyOverlay {
  std::string_view id;
  std::string_view englishName;
};
struct WindyOverlayGroup {
  // Also the key of the group's label and icon.
  std::string_view name;
  std::vector<WindyOverlay> overlays;
};
// The six groups in their order: "Clouds", "Wind", "Temperature",
// "Rain, snow", "Sea", "Air quality".
const std::vector<WindyOverlayGroup>& windyOverlayCatalogue();
// The ids of every overlay of the catalogue, flat, in catalogue order.
const std::vector<std::string_view>& windyLayerIds();
// True for an id of windyLayerIds(); the stored overlay choice is kept only then.
bool isWindyOverlayId(std::string_view id);

// How an overlay, a group or a level is labelled: a message of a catalogue
// namespace, or a literal shown alike in every language.
struct WindyLabel {
  enum class Source { viviz, cards, literal };
  Source source = Source::literal;
  std::string text;  // the message key, or the literal
  friend bool operator==(const WindyLabel&, const WindyLabel&) = default;
};
// The chip label of an overlay id; an id outside the catalogue shows itself.
WindyLabel windyOverlayLabel(std::string_view overlayId);
// The header label of a group; another name shows itself.
WindyLabel windyGroupLabel(std::string_view groupName);
// The Material icon name of a group's header; "layers" for another name.
std::string_view windyGroupIcon(std::string_view groupName);

struct WindyLevel {
  std::string_view id;
  std::optional<int> heightMeters;  // approximate
  std::optional<int> pressureHpa;
};
// The sixteen levels from "surface" up to "150h".
const std::vector<WindyLevel>& windyLevels();
// The index of a level id in windyLevels(), or none.
std::optional<std::size_t> windyLevelIndex(std::string_view levelId);

struct WindyModel {
  std::string_view id;
  std::string_view displayName;
};
// The forecast models of an overlay, in their order; none for imagery and
// air-quality overlays.
std::vector<WindyModel> windyModelsFor(std::string_view overlayId);
// The chosen model when the overlay has it, else "gfs" when the overlay has
// it or has no models, else its first model.
std::string effectiveWindyModel(std::string_view overlayId, const std::optional<std::string>& chosenModel);

// The region a regional model covers; none for a global model.
std::optional<common::GeoBox> windyModelBox(std::string_view modelId);
// Whether two boxes overlap; a comparison with a value that is not a number
// counts as no overlap.
bool boxesOverlap(const common::GeoBox& visible, const common::GeoBox& box);

// The weather service's forecast model and product kind ("forecast" or
// "marine") behind a model, when it has one.
struct WindyModelSource {
  std::string_view forecastModelId;
  std::string_view kind;
};
std::optional<WindyModelSource> windyModelSource(std::string_view modelId);

// The models worth offering for what the map shows: those of the overlay
// in their order, keeping the effective model, the global models and the
// regional ones whose box overlaps `visible`; all of them without a box.
std::vector<WindyModel> windyModelsInView(std::string_view overlayId, std::string_view effectiveModel,
                                          const std::optional<common::GeoBox>& visible);

// The box a window of `width` × `height` logical pixels shows around the
// camera target on 256-px Web Mercator tiles at `zoom`; longitudes are not
// wrapped. None without a target or a zoom.
std::optional<common::GeoBox> visibleMapBox(std::optional<double> targetLatitude, std::optional<double> targetLongitude,
                                    std::optional<double> zoom, double width, double height);

}  // namespace orvane::map
