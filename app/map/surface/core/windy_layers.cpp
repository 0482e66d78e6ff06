/*
 * Holds the fixed tables of weather overlays, their labels and icons, altitude levels and forecast
 * models, and answers lookups in them by exact id. The catalogue is the source of the flat id
 * list, while labels, model families, coverage boxes and data sources sit in separate tables tied
 * to it only by matching text. For the model choice, the overlay picks a list, the effective model
 * is taken from it, and the list is narrowed to models whose box meets the visible map. The
 * visible box is worked out from the map's centre, zoom and size in Web Mercator. The tables never
 * change once built, so callers may keep the references returned.
 */
#include "map/surface/core/windy_layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::map {
namespace {

using Source = WindyLabel::Source;

// Models of the overlay families.
constexpr std::string_view kWaveOverlays[] = {"waves", "swell1", "swell2", "swell3", "wwaves"};
// Overlays offered with the three ICON models and not with "gfs", so their fallback is "icon".
constexpr std::string_view kIconOnlyOverlays[] = {"fog", "deg0", "snowcover"};
// Overlays offered with the full model list except "arome".
constexpr std::string_view kConvectionOverlays[] = {"ccl", "cape"};
// Overlays with no model to choose: windyModelsFor gives an empty list for them and
// effectiveWindyModel answers "gfs".
constexpr std::string_view kModellessOverlays[] = {"satellite", "currents", "currentsTide", "no2",  "pm2p5", "aod550",
                                                   "gtco3",     "tcso2",    "go3",          "cosc", "dustsm", "fires"};

// Taking the array by reference lets N be deduced, so a table can grow without a size to update.
template <std::size_t N>
bool among(const std::string_view (&list)[N], std::string_view id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

struct NamedBox {
  std::string_view model;
  common::GeoBox box;
};
// Edges in degrees, in the order south, west, north, east. "gfs", "icon" and "gfsWaves" have no
// entry, and windyModelsInView keeps a model without a box wherever the map is.
constexpr NamedBox kModelBoxes[] = {
    {"namConus", {21, -135, 53, -60}},   {"hrrrConus", {21, -135, 53, -60}}, {"namHawaii", {17, -161, 24, -153}},
    {"namAlaska", {49, -179, 72, -129}}, {"hrrrAlaska", {49, -179, 72, -129}}, {"iconEu", {29, -24, 71, 63}},
    {"iconEuWaves", {29, -24, 71, 63}},  {"iconD2", {43, -4, 58, 20}},        {"arome", {37, -12, 56, 16}},
};

struct NamedSource {
  std::string_view model;
  WindyModelSource source;
};
// "namHawaii", "namAlaska" and "hrrrAlaska" are offered as models but have no entry here, so
// windyModelSource returns none for them and its callers must handle that.
constexpr NamedSource kModelSources[] = {
    {"gfs", {"ncep_gfs025", "forecast"}},
    {"icon", {"dwd_icon", "forecast"}},
    {"iconEu", {"dwd_icon_eu", "forecast"}},
    {"iconD2", {"dwd_icon_d2", "forecast"}},
    {"arome", {"meteofrance_arome_france_hd", "forecast"}},
    {"namConus", {"ncep_nam_conus", "forecast"}},
    {"hrrrConus", {"ncep_hrrr_conus", "forecast"}},
    {"gfsWaves", {"ncep_gfswave025", "marine"}},
    {"iconEuWaves", {"dwd_ewam", "marine"}},
};

// The ids of these constants must match the box and source tables letter for letter, since the
// lookups compare text; a mismatch would read as a model without box or source.
constexpr WindyModel kGfs{"gfs", "GFS"};
constexpr WindyModel kIcon{"icon", "ICON"};
constexpr WindyModel kIconEu{"iconEu", "ICON-EU"};
constexpr WindyModel kIconD2{"iconD2", "ICON-D2"};
constexpr WindyModel kArome{"arome", "AROME"};
constexpr WindyModel kNamConus{"namConus", "NAM CONUS"};
constexpr WindyModel kNamHawaii{"namHawaii", "NAM Hawaii"};
constexpr WindyModel kNamAlaska{"namAlaska", "NAM Alaska"};
constexpr WindyModel kHrrrConus{"hrrrConus", "HRRR CONUS"};
constexpr WindyModel kHrrrAlaska{"hrrrAlaska", "HRRR Alaska"};
constexpr WindyModel kGfsWaves{"gfsWaves", "GFS Waves"};
constexpr WindyModel kIconEuWaves{"iconEuWaves", "ICON-EU Waves"};

// The inverse Web Mercator projection for a height t on the square world map, where 0 is the top
// edge, 0.5 the equator and 1 the bottom edge: 0 gives about 85.05, 0.5 gives 0 and 1 gives about
// -85.05 degrees.
double latitudeOf(double t) { return std::atan(std::sinh(std::numbers::pi * (1 - 2 * t))) * 180 / std::numbers::pi; }

}  // namespace

// The order here is also the order of windyLayerIds. Group names serve as keys in windyGroupLabel
// and windyGroupIcon, so a group renamed only here would fall back to its plain name and the
// "layers" icon. A new overlay also needs an entry in windyOverlayLabel, or its raw id becomes the
// label.
const std::vector<WindyOverlayGroup>& windyOverlayCatalogue() {
  static const std::vector<WindyOverlayGroup> catalogue{
      {"Clouds",
       {{"satellite", "Satellite"},
        {"clouds", "Clouds"},
        {"lclouds", "Low clouds"},
        {"mclouds", "Medium clouds"},
        {"hclouds", "High clouds"},
        {"fog", "Fog"},
        {"cape", "CAPE index"},
        {"ccl", "Thermals"}}},
      {"Wind", {{"wind", "Wind"}, {"gust", "Wind gusts"}, {"gustAccu", "Gust accumulation"}, {"pressure", "Pressure"}}},
      {"Temperature",
       {{"temp", "Temperature"}, {"dewpoint", "Dew point"}, {"rh", "Humidity"}, {"deg0", "Freezing altitude"}}},
      {"Rain, snow",
       {{"rainAccu", "Rain accumulation"},
        {"snowAccu", "New snow"},
        {"snowcover", "Snow depth"},
        {"ptype", "Precipitation type"}}},
      {"Sea",
       {{"waves", "Waves"},
        {"swell1", "Swell"},
        {"swell2", "Swell 2"},
        {"swell3", "Swell 3"},
        {"wwaves", "Wind waves"},
        {"currents", "Currents"},
        {"currentsTide", "Tidal currents"}}},
      {"Air quality",
       {{"no2", "NO2"},
        {"pm2p5", "PM₂.₅"},
        {"aod550", "Aerosol"},
        {"gtco3", "Ozone layer"},
        {"tcso2", "SO₂"},
        {"go3", "Surface Ozone"},
        {"cosc", "CO concentration"},
        {"dustsm", "Dust mass"},
        {"fires", "Fires"}}},
  };
  return catalogue;
}

const std::vector<std::string_view>& windyLayerIds() {
  // Flattened once, on the first call. The catalogue is static and constant, so the ids taken from
  // it stay valid.
  static const std::vector<std::string_view> ids = [] {
    std::vector<std::string_view> flat;
    for (const WindyOverlayGroup& group : windyOverlayCatalogue()) {
      for (const WindyOverlay& overlay : group.overlays) flat.push_back(overlay.id);
    }
    return flat;
  }();
  return ids;
}

bool isWindyOverlayId(std::string_view id) {
  const std::vector<std::string_view>& ids = windyLayerIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A literal label carries the text itself, while the other sources carry a key to look up. An
// unknown id comes back as a literal of itself, so the caller gets a label in either case.
WindyLabel windyOverlayLabel(std::string_view overlayId) {
  static const std::pair<std::string_view, WindyLabel> kLabels[] = {
      {"satellite", {Source::viviz, "hmprefs_ov_satellite"}},
      {"clouds", {Source::viviz, "hmprefs_ov_clouds"}},
      {"lclouds", {Source::viviz, "hmprefs_ov_lclouds"}},
      {"mclouds", {Source::viviz, "hmprefs_ov_mclouds"}},
      {"hclouds", {Source::viviz, "hmprefs_ov_hclouds"}},
      {"fog", {Source::cards, "text_fog"}},
      {"cape", {Source::viviz, "hmprefs_ov_cape"}},
      {"ccl", {Source::viviz, "hmprefs_ov_ccl"}},
      {"wind", {Source::cards, "text_wind"}},
      {"gust", {Source::viviz, "hmprefs_ov_gust"}},
      {"gustAccu", {Source::viviz, "hmprefs_ov_gust_accu"}},
      {"pressure", {Source::viviz, "hmprefs_ov_pressure"}},
      {"temp", {Source::viviz, "hmprefs_ov_temp"}},
      {"dewpoint", {Source::cards, "text_dew_point"}},
      {"rh", {Source::viviz, "hmprefs_ov_rh"}},
      {"deg0", {Source::viviz, "hmprefs_ov_deg0"}},
      {"rainAccu", {Source::viviz, "hmprefs_ov_rain_accu"}},
      {"snowAccu", {Source::viviz, "hmprefs_ov_snow_accu"}},
      {"snowcover", {Source::viviz, "hmprefs_ov_snowcover"}},
      {"ptype", {Source::viviz, "hmprefs_ov_ptype"}},
      {"waves", {Source::cards, "text_waves"}},
      {"swell1", {Source::cards, "text_swell"}},
      {"swell2", {Source::viviz, "hmprefs_ov_swell2"}},
      {"swell3", {Source::viviz, "hmprefs_ov_swell3"}},
      {"wwaves", {Source::viviz, "hmprefs_ov_wwaves"}},
      {"currents", {Source::viviz, "hmprefs_ov_currents"}},
      {"currentsTide", {Source::viviz, "hmprefs_ov_currents_tide"}},
      {"no2", {Source::literal, "NO2"}},
      {"pm2p5", {Source::literal, "PM₂.₅"}},
      {"aod550", {Source::viviz, "hmprefs_ov_aerosol"}},
      {"gtco3", {Source::viviz, "hmprefs_ov_ozone_layer"}},
      {"tcso2", {Source::literal, "SO₂"}},
      {"go3", {Source::viviz, "hmprefs_ov_surface_ozone"}},
      {"cosc", {Source::viviz, "hmprefs_ov_co"}},
      {"dustsm", {Source::viviz, "hmprefs_ov_dust"}},
      {"fires", {Source::viviz, "hmprefs_ov_fires"}},
  };
  for (const auto& [id, label] : kLabels) {
    if (id == overlayId) return label;
  }
  return {Source::literal, std::string(overlayId)};
}

// "Clouds", "Wind" and "Temperature" share their keys with the overlays "clouds", "wind" and
// "temp", so a changed text for such a key shows in both places.
WindyLabel windyGroupLabel(std::string_view groupName) {
  if (groupName == "Clouds") return {Source::viviz, "hmprefs_ov_clouds"};
  if (groupName == "Wind") return {Source::cards, "text_wind"};
  if (groupName == "Temperature") return {Source::viviz, "hmprefs_ov_temp"};
  if (groupName == "Rain, snow") return {Source::viviz, "hmprefs_cat_rain_snow"};
  if (groupName == "Sea") return {Source::viviz, "hmprefs_cat_sea"};
  if (groupName == "Air quality") return {Source::cards, "weather_category_air_quality"};
  return {Source::literal, std::string(groupName)};
}

std::string_view windyGroupIcon(std::string_view groupName) {
  if (groupName == "Clouds") return "cloud_outlined";
  if (groupName == "Wind") return "air";
  if (groupName == "Temperature") return "thermostat";
  if (groupName == "Rain, snow") return "grain";
  if (groupName == "Sea") return "waves";
  if (groupName == "Air quality") return "co2";
  return "layers";
}

// Ordered from the ground up: the second value rises and the third falls from entry to entry.
// "surface" has neither and "100m" has only the second, so both must be checked before use.
// Inserting a level shifts the positions windyLevelIndex returns for those after it.
const std::vector<WindyLevel>& windyLevels() {
  static const std::vector<WindyLevel> levels{
      {"surface", std::nullopt, std::nullopt}, {"100m", 100, std::nullopt}, {"975h", 300, 975},
      {"950h", 600, 950},   {"925h", 750, 925},   {"900h", 900, 900},   {"850h", 1500, 850},
      {"800h", 2000, 800},  {"700h", 3000, 700},  {"600h", 4200, 600},  {"500h", 5500, 500},
      {"400h", 7000, 400},  {"300h", 9000, 300},  {"250h", 10400, 250}, {"200h", 11800, 200},
      {"150h", 13500, 150},
  };
  return levels;
}

// The position within windyLevels, counted from zero: "surface" gives 0 and "850h" gives 6. None
// for an unknown id, which keeps it apart from the valid index 0.
std::optional<std::size_t> windyLevelIndex(std::string_view levelId) {
  const std::vector<WindyLevel>& levels = windyLevels();
  for (std::size_t index = 0; index < levels.size(); ++index) {
    if (levels[index].id == levelId) return index;
  }
  return std::nullopt;
}

// Yields the same ids in the same order as weatherModelsForOverlay, but from its own tables, so a
// change to one has to be repeated in the other to keep them equal. An id in none of the families
// gets all ten general models.
std::vector<WindyModel> windyModelsFor(std::string_view overlayId) {
  if (among(kModellessOverlays, overlayId)) return {};
  if (among(kWaveOverlays, overlayId)) return {kGfsWaves, kIconEuWaves};
  if (among(kIconOnlyOverlays, overlayId)) return {kIcon, kIconEu, kIconD2};
  std::vector<WindyModel> models{kGfs,       kIcon,      kNamConus, kNamHawaii, kNamAlaska,
                                 kHrrrAlaska, kHrrrConus, kIconEu,   kIconD2};
  // Added last, so the order of the other models is the same with and without it.
  if (!among(kConvectionOverlays, overlayId)) models.push_back(kArome);
  return models;
}

// The chosen model holds only if the overlay offers it: "arome" chosen for "cape" gives "gfs", and
// "gfs" chosen for "fog" gives "icon", the first in that list.
std::string effectiveWindyModel(std::string_view overlayId, const std::optional<std::string>& chosenModel) {
  const std::vector<WindyModel> models = windyModelsFor(overlayId);
  const auto has = [&](std::string_view id) {
    return std::any_of(models.begin(), models.end(), [&](const WindyModel& model) { return model.id == id; });
  };
  if (chosenModel && has(*chosenModel)) return *chosenModel;
  // The empty test also guards the call to front() below, which needs at least one model.
  if (models.empty() || has("gfs")) return "gfs";
  return std::string(models.front().id);
}

std::optional<common::GeoBox> windyModelBox(std::string_view modelId) {
  for (const NamedBox& entry : kModelBoxes) {
    if (entry.model == modelId) return entry.box;
  }
  return std::nullopt;
}

// Boxes that only touch at an edge count as overlapping.
bool boxesOverlap(const common::GeoBox& visible, const common::GeoBox& box) {
  // Written as the positive conditions so that NaN on either side fails them.
  return visible.north >= box.south && visible.south <= box.north && visible.east >= box.west &&
         visible.west <= box.east;
}

std::optional<WindyModelSource> windyModelSource(std::string_view modelId) {
  for (const NamedSource& entry : kModelSources) {
    if (entry.model == modelId) return entry.source;
  }
  return std::nullopt;
}

// For "wind" with "gfs" in effect and a view of 40 to 50 north and 0 to 10 east, the NAM and HRRR
// models drop out, and "gfs", "icon", "iconEu", "iconD2" and "arome" remain in their order.
// Without a visible box nothing is filtered.
std::vector<WindyModel> windyModelsInView(std::string_view overlayId, std::string_view effectiveModel,
                                          const std::optional<common::GeoBox>& visible) {
  std::vector<WindyModel> models = windyModelsFor(overlayId);
  if (!visible) return models;
  std::erase_if(models, [&](const WindyModel& model) {
    // The model in effect stays even when its area is out of view, so a list built from the result
    // still contains the current choice.
    if (model.id == effectiveModel) return false;
    const std::optional<common::GeoBox> box = windyModelBox(model.id);
    // A model without a box is never removed. A NaN edge in the visible box fails the overlap
    // test, which removes the models that have one, except the one in effect.
    return box && !boxesOverlap(*visible, *box);
  });
  return models;
}

// At latitude 0, longitude 0, zoom 2 and 512 by 512 pixels, the world is 1024 pixels wide, so the
// view spans half of it each way: west -90, east 90, and south and north about -66.5 and 66.5.
std::optional<common::GeoBox> visibleMapBox(std::optional<double> targetLatitude, std::optional<double> targetLongitude,
                                    std::optional<double> zoom, double width, double height) {
  if (!targetLatitude || !targetLongitude || !zoom) return std::nullopt;
  const double scale = std::exp2(*zoom);
  const double phi = *targetLatitude * std::numbers::pi / 180;
  // The centre's height as a fraction of the world map, 0 at the top and 0.5 at the equator;
  // latitudeOf undoes this step.
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
  // Half the view's height as a fraction of the world, which is 256 pixels wide and high at zoom 0
  // and doubles with each zoom step.
  const double halfHeight = height / (256 * scale) / 2;
  const double halfWidthDegrees = (width / (256 * scale)) * 360 / 2;
  // The fraction grows southward, so the south edge adds the half height and the north edge
  // subtracts it. The clamp stops a view taller than the world at the map's edges, about 85.05
  // degrees either way.
  return common::GeoBox{.south = latitudeOf(std::clamp(y + halfHeight, 0.0, 1.0)),
                        .west = *targetLongitude - halfWidthDegrees,
                        .north = latitudeOf(std::clamp(y - halfHeight, 0.0, 1.0)),
                        .east = *targetLongitude + halfWidthDegrees};
}

}  // namespace orvane::map
