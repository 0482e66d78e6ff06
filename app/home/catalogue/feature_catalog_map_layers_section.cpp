/*
 * Turns a flat constant table of panel rows into the map-layers branch of the catalogue tree.
 * buildMapLayersSection walks the rows in order and layerEntry converts each one, while the row's
 * id decides whether it opens a group or joins the latest one; row order is therefore part of the
 * data. Visibility is a tag in the table and becomes a function in the entry, so the system or the
 * current map provider is consulted when the rule runs, not while the tree is built.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include <QSysInfo>
#include <array>

#include "geodata/imagery/home_map_provider.h"

namespace orvane::home {

namespace {

// Tags stand in for functions in the table: system maps to offeredOnThisSystem, provider to
// providerDrawsModels, and always sets no rule.
enum class Rule { always, system, provider };

// One row of the map-layers panel: its entry, its search words and its
// visibility rule. No entry of the panel has a picture of its own.
struct LayerRow {
  // A view onto a string literal, which keeps the row constexpr; layerEntry copies it into an
  // owned string.
  std::string_view id;
  FeatureMessage label;
  FeatureMessage description;
  // The fixed size lets the table be a compile-time constant. The tile-sources row fills all ten
  // places, so an eleventh word there needs a larger array.
  std::array<std::string_view, 10> keywords{};  // empty ones are unused
  // Rows that name no rule get always, as the sun and moon rows do.
  Rule rule = Rule::always;
};

// Both marker rows describe the user's own markers.
constexpr FeatureMessage kMyMarkersDescription = vivizMessage("fi_desc_map_layers_overlays_my_markers");

// The panel's groups come first, each followed by its rows; a row's group is
// the group whose id prefixes it.
// clang-format off
constexpr LayerRow kRows[] = {
    {"map_layers.providers", vivizMessage("hmprefs_map_providers"), vivizMessage("fi_desc_map_layers_providers"),
     {"Google", "AMap", "Mapbox", "Windy", "高德"}, Rule::system},
    {"map_layers.tile_sources", vivizMessage("hmprefs_tile_sources"), vivizMessage("fi_desc_map_layers_tile_sources"),
     {"tile source", "瓦片源", "圖磚", "Esri", "IGN", "OSM", "MapTiler", "Thunderforest", "天地图", "星图地球"}, Rule::system},
    {"map_layers.overlays", vivizMessage("hmprefs_overlays"), vivizMessage("fi_desc_map_layers_overlays")},
    {"map_layers.overlays.sight_line", vivizMessage("hmprefs_sight_line"), vivizMessage("fi_desc_map_layers_overlays_sight_line")},
    {"map_layers.overlays.fov", vivizMessage("hmprefs_field_of_view"), vivizMessage("fi_desc_map_layers_overlays_fov")},
    {"map_layers.overlays.dof", vivizMessage("hmprefs_dof_circles"), vivizMessage("fi_desc_map_layers_overlays_dof")},
    {"map_layers.overlays.elevation_circles", vivizMessage("hmprefs_elevation_circles"), vivizMessage("fi_desc_map_layers_overlays_elevation_circles")},
    {"map_layers.overlays.my_markers", vivizMessage("align_type_my_markers"), kMyMarkersDescription},
    {"map_layers.overlays.online_markers", vivizMessage("udl_online_markers"), vivizMessage("fi_desc_map_layers_overlays_online_markers")},
    {"map_layers.overlays.my_published_markers", vivizMessage("hmprefs_my_published_markers"), kMyMarkersDescription,
     {"published", "original", "duplicate"}},
    {"map_layers.overlays.osm_pois", vivizMessage("hmprefs_osm_pois"), vivizMessage("fi_desc_map_layers_overlays_osm_pois"),
     {"OSM", "Overpass", "viewpoint", "lookout"}},
    {"map_layers.overlays.models", vivizMessage("hmprefs_models"), vivizMessage("fi_desc_map_layers_overlays_models"),
     {"3D", "model", "building", "tilt"}, Rule::provider},
    {"map_layers.overlays.model_shadows", vivizMessage("hmprefs_model_shadows"), vivizMessage("fi_desc_map_layers_overlays_model_shadows"),
     {"shadow", "sunlight"}, Rule::provider},
    {"map_layers.overlays.plans", cardsMessage("text_plans"), vivizMessage("fi_desc_map_layers_overlays_plans"),
     {"plan", "folder", "saved", "task"}},
    {"map_layers.overlays.sun", cardsMessage("body_sun"), vivizMessage("fi_desc_map_layers_overlays_sun")},
    {"map_layers.overlays.moon", cardsMessage("body_moon"), vivizMessage("fi_desc_map_layers_overlays_moon")},
    {"map_layers.overlays.day_night", vivizMessage("hmprefs_day_night"), vivizMessage("fi_desc_map_layers_overlays_day_night"),
     {"terminator", "twilight", "day/night", "晨昏线", "晨昏線"}},
    {"map_layers.overlays.sun_moon_paths", vivizMessage("hmprefs_sun_moon_paths"), vivizMessage("fi_desc_map_layers_overlays_sun_moon_paths"),
     {"track", "trajectory", "arc", "hour"}},
    {"map_layers.overlays.rise_set_names", vivizMessage("hmprefs_rise_set_names"), vivizMessage("fi_desc_map_layers_overlays_rise_set_names"),
     {"sunrise", "sunset", "moonrise", "moonset", "label", "thick lines"}},
    {"map_layers.overlays.sun_sweep", vivizMessage("hmprefs_sun_sweep_overlay"), vivizMessage("fi_desc_map_layers_overlays_sun_sweep"),
     {"solstice", "azimuth range", "finder"}},
    {"map_layers.overlays.moon_sweep", vivizMessage("hmprefs_moon_sweep_overlay"), vivizMessage("fi_desc_map_layers_overlays_moon_sweep"),
     {"standstill", "azimuth range", "finder"}},
    {"map_layers.overlays.milky_way", cardsMessage("text_milky_way"), vivizMessage("fi_desc_map_layers_overlays_milky_way")},
    {"map_layers.overlays.rainbow", cardsMessage("text_rainbow"), vivizMessage("fi_desc_map_layers_overlays_rainbow")},
    {"map_layers.overlays.moonbow", cardsMessage("text_moonbow"), vivizMessage("fi_desc_map_layers_overlays_moonbow")},
    {"map_layers.overlays.light_pollution", cardsMessage("text_light_pollution"), vivizMessage("fi_desc_map_layers_overlays_light_pollution")},
    {"map_layers.overlays.aurora", cardsMessage("text_aurora"), vivizMessage("fi_desc_map_layers_overlays_aurora"), {"OVATION"}},
    {"map_layers.overlays.visible_clouds", vivizMessage("hmprefs_camera_clouds"), vivizMessage("fi_desc_map_layers_overlays_visible_clouds"),
     {"cloud distance", "cloud map", "云层距离", "云距", "云图"}},
    {"map_layers.aerospace", vivizMessage("hmprefs_live_aerospace"), vivizMessage("fi_desc_map_layers_aerospace")},
    {"map_layers.aerospace.satellites", cardsMessage("text_satellites"), vivizMessage("fi_desc_map_layers_aerospace_satellites")},
    {"map_layers.aerospace.rockets", cardsMessage("text_rockets"), vivizMessage("fi_desc_map_layers_aerospace_rockets")},
    {"map_layers.aerospace.airplanes", cardsMessage("text_airplanes"), vivizMessage("fi_desc_map_layers_aerospace_airplanes"), {"ADS-B"}},
    {"map_layers.windy", vivizMessage("hmprefs_weather_overlay"), vivizMessage("fi_desc_map_layers_windy"), {"Windy", "CAPE"}},
    {"map_layers.windy.model", cardsMessage("text_forecast_model"), vivizMessage("fi_desc_map_layers_windy_model"),
     {"ECMWF", "GFS", "ICON"}},
};
// clang-format on

// The provider choice and the imagery sources are offered on every system
// but HarmonyOS.
std::optional<bool> offeredOnThisSystem() { return QSysInfo::productType().toLower() != QLatin1String("ohos"); }

// Only the engines that stand markers' models up in a tilted map draw them.
std::optional<bool> providerDrawsModels() {
  using geodata::HomeMapProvider;
  // Read afresh on each call, so the answer follows a change of map provider without rebuilding
  // the tree.
  const HomeMapProvider provider = geodata::homeMapProviderNotifier().value();
  // Lists the providers that qualify, so one added to the enum later answers false until it is
  // named here.
  return provider == HomeMapProvider::google || provider == HomeMapProvider::amap ||
         provider == HomeMapProvider::mapbox;
}

// Copies a table row into an owning entry; label and description keep pointing at the literals
// behind their keys.
FeatureCatalogEntry layerEntry(const LayerRow& row) {
  FeatureCatalogEntry entry{.id = std::string(row.id), .label = row.label, .description = row.description};
  for (std::string_view keyword : row.keywords) {
    // Unused places of the array are empty views and must not become search words: the aurora row
    // yields one word, OVATION, and nine skipped places.
    if (!keyword.empty()) entry.keywords.emplace_back(keyword);
  }
  // An always row matches neither test and keeps an empty visibleWhen, which means shown.
  if (row.rule == Rule::system) entry.visibleWhen = offeredOnThisSystem;
  if (row.rule == Rule::provider) entry.visibleWhen = providerDrawsModels;
  return entry;
}

}  // namespace

// Builds groups and their rows in one pass. Nesting stops at two levels: an id with a further
// segment would still land directly under its group.
FeatureCatalogEntry buildMapLayersSection() {
  std::vector<FeatureCatalogEntry> groups;
  for (const LayerRow& row : kRows) {
    // Compares with the latest group only: map_layers.overlays.fov starts with
    // "map_layers.overlays." and becomes its child, while map_layers.aerospace does not and opens
    // a new group. The added dot stops an id that merely begins with the same letters from
    // matching, and the empty test keeps back() off an empty vector for the first row. A row
    // placed after another group's rows would become a group itself.
    if (!groups.empty() && row.id.starts_with(groups.back().id + ".")) {
      // The group is looked up anew each time because a push into groups can relocate its entries,
      // leaving an older reference dangling.
      groups.back().children.push_back(layerEntry(row));
    } else {
      groups.push_back(layerEntry(row));
    }
  }
  // Moves in the finished groups in table order: providers, tile sources, overlays, aerospace and
  // windy.
  return {.id = "map_layers",
          .label = vivizMessage("hmprefs_map_layers"),
          .description = vivizMessage("fi_desc_section_map_layers"),
          .icon = "layers_outlined",
          .children = std::move(groups)};
}

}  // namespace orvane::home
