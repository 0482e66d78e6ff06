/*
 * Maps marker icon ids to picture names, categories and asset paths. markerIconTable builds the
 * table once, and normalizeMarkerIconId reduces an arbitrary or absent id to one the table holds.
 * The category and path lookups both go through that step first, so an unknown id gets a matching
 * picture and category.
 */
#include "user_data/lists/core/marker_icons.h"

#include <initializer_list>
#include <utility>

namespace orvane::user_data {
namespace {

// Numbers the names consecutively from firstId, so an icon's id is its position in the list.
// Inserting or removing a name in the middle would shift the ids of those after it; append new
// ones at the end. emplace leaves an id already present unchanged, so a group must stay below the
// next group's first id.
void addGroup(std::map<std::int64_t, std::string>& table, std::int64_t firstId,
              std::initializer_list<const char*> names) {
  std::int64_t id = firstId;
  for (const char* name : names) table.emplace(id++, name);
}

std::map<std::int64_t, std::string> makeTable() {
  std::map<std::int64_t, std::string> table;
  addGroup(table, 0,
           {"marker_red", "marker_orange", "marker_yellow", "marker_green", "marker_cyan", "marker_blue",
            "marker_purple", "marker_pink", "marker_gold", "marker_silver", "marker_brown", "marker_magenta",
            "marker_olive"});
  addGroup(table, 100,
           {"marker_terrain_peak", "marker_terrain_volcano", "marker_terrain_rock", "marker_terrain_coastscape",
            "marker_terrain_water", "marker_terrain_waterfalls", "marker_terrain_snow", "marker_terrain_hot_spring",
            "marker_terrain_valley", "marker_terrain_sand_dune", "marker_terrain_cave"});
  // Position matters twice here: markerIconCategory picks out 200, 201 and 216 to 220 by number,
  // which are overlook, scene and the run from drone to skyscaper_camera_location.
  addGroup(table, 200,
           {"marker_travel_overlook", "marker_travel_scene", "marker_travel_parking", "marker_travel_trail_head",
            "marker_travel_trail", "marker_travel_shop", "marker_travel_restaurant", "marker_travel_cafe",
            "marker_travel_gas", "marker_travel_water_supply", "marker_travel_hotel", "marker_travel_campsite",
            "marker_travel_toilets", "marker_travel_sign", "marker_travel_suv", "marker_travel_airplane",
            "marker_travel_drone", "marker_travel_tele_photo", "marker_travel_wide_angle", "marker_travel_standard",
            "marker_travel_skyscaper_camera_location", "marker_travel_linestring", "marker_travel_polygon",
            "marker_travel_line", "marker_travel_circle", "marker_travel_boat", "marker_travel_train"});
  addGroup(table, 300,
           {"marker_building_skyscraper", "marker_building_big_building", "marker_building_historical_building",
            "marker_building_sculpture", "marker_building_house", "marker_building_village",
            "marker_building_factory", "marker_building_bridge", "marker_building_tower",
            "marker_building_light_house", "marker_building_windmill", "marker_building_road",
            "marker_building_barn", "marker_building_dome", "marker_building_pole",
            "marker_building_ferris_wheel"});
  addGroup(table, 400,
           {"marker_nature_forest", "marker_nature_conifer", "marker_nature_deciduous", "marker_nature_flowers",
            "marker_nature_agriculture", "marker_nature_bird_in_fly", "marker_nature_bird_perched",
            "marker_nature_carnivore", "marker_nature_herbivorous", "marker_nature_fish", "marker_nature_insect",
            "marker_nature_man", "marker_nature_woman", "marker_nature_child", "marker_nature_grassland"});
  return table;
}

}  // namespace

const std::map<std::int64_t, std::string>& markerIconTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; C++ makes the initialisation of a local static thread-safe.
  static const std::map<std::int64_t, std::string> table = makeTable();
  return table;
}

std::int64_t normalizeMarkerIconId(std::optional<std::int64_t> iconId) {
  if (!iconId) return 0;
  const auto& table = markerIconTable();
  if (table.contains(*iconId)) return *iconId;
  // Integer division drops the last two digits: 250 falls back to 200 and 57 to 0, while 999 gives
  // 900, which is not in the table, and so ends at 0.
  const std::int64_t hundred = *iconId / 100 * 100;
  return table.contains(hundred) ? hundred : 0;
}

IconCategory markerIconCategory(std::optional<std::int64_t> iconId) {
  const std::int64_t id = normalizeMarkerIconId(iconId);
  if (id >= 0 && id < 100) return IconCategory::general;
  // Must come before the travel range below, which contains these ids. An unknown travel id such
  // as 250 becomes 200 and therefore counts as camera as well.
  if (id == 200 || id == 201 || (id >= 216 && id <= 220)) return IconCategory::camera;
  if (id >= 100 && id <= 199) return IconCategory::terrain;
  if (id >= 200 && id <= 299) return IconCategory::travel;
  if (id >= 300 && id <= 399) return IconCategory::building;
  if (id >= 400 && id <= 499) return IconCategory::nature;
  // The ids now in the table all match a range above; this is reached only if a group outside 0 to
  // 499 is added.
  return IconCategory::other;
}

std::string markerIconAssetPath(std::optional<std::int64_t> iconId) {
  // at() finds an entry for any input because normalisation yields a table id or 0, so id 0 must
  // remain in the table.
  return "assets/markers/" + markerIconTable().at(normalizeMarkerIconId(iconId)) + ".png";
}

}  // namespace orvane::user_data
