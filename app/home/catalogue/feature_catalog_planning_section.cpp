/*
 * Builds the planning branch of the feature catalogue as a tree of values: the section, its pages,
 * their tiles and, below one tile, a further level. Leaf entries come from tile and pages with a
 * glyph come from page, which fetches that glyph through planningPageIcon; the alignment page is
 * put together by hand because its picture is painted. Labels and descriptions are stored as
 * messages rather than finished text, so the wording is resolved later against a label context.
 * The order of the push_back calls is the order of the pages in the tree.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include <algorithm>

#include "home/catalogue/alignment_icon.h"
#include "planning/ephemeris/planning_pages.h"

namespace orvane::home {

namespace {

// Sets no picture member, so a tile keeps the defaults there. The id and keywords are taken by
// value and moved in, which spares a second copy of the temporaries built at the call sites.
// Designated initialisers must follow the declaration order of FeatureCatalogEntry, here and in
// the other builders.
FeatureCatalogEntry tile(std::string id, FeatureMessage label, FeatureMessage description,
                         std::vector<std::string> keywords = {}) {
  return {.id = std::move(id), .label = label, .description = description, .keywords = std::move(keywords)};
}

// The picture is looked up by position in planning::kPlanningPages, so pageIndex must stay in step
// with that table. A wrong index still compiles and, being clamped, yields another page's glyph
// instead of an error.
FeatureCatalogEntry page(std::string id, FeatureMessage label, FeatureMessage description, int pageIndex,
                         std::vector<FeatureCatalogEntry> tiles) {
  return {.id = std::move(id),
          .label = label,
          .description = description,
          .icon = planningPageIcon(pageIndex),
          .children = std::move(tiles)};
}

// The time-lapse tool's title names both the page and one of its shoot kinds.
constexpr FeatureMessage kTimelapseTitle = cardsMessage("title_timelapse_calculator");
// Shared by the weather page and its first tile, planning.weather.weather, so that both show the
// same title.
constexpr FeatureMessage kWeatherTitle = cardsMessage("title_weather");

}  // namespace

std::optional<std::string> planningPageIcon(int pageIndex) {
  // The upper bound is turned into a signed int so that a negative pageIndex compares correctly:
  // with five pages, -1 becomes 0 and 7 becomes 4. The table must not be empty, since std::clamp
  // requires a lower bound no greater than the upper one.
  const int index = std::clamp(pageIndex, 0, static_cast<int>(planning::kPlanningPages.size()) - 1);
  const auto& glyph = planning::kPlanningPages[static_cast<std::size_t>(index)].glyph;
  // A page without a glyph gives nullopt; otherwise the caller receives a string of its own.
  return glyph ? std::optional<std::string>(*glyph) : std::nullopt;
}

FeatureCatalogEntry buildPlanningSection() {
  std::vector<FeatureCatalogEntry> pages;
  pages.push_back(page(
      "planning.astro", vivizMessage("ephem_cat_astro"), vivizMessage("fi_desc_planning_astro"), 0,
      {tile("planning.astro.tonight", vivizMessage("ephem_tile_tonight"), vivizMessage("fi_desc_planning_astro_tonight")),
       tile("planning.astro.meteors", vivizMessage("ephem_tile_meteor"), cardsMessage("front_page_card_meteors_desc"),
            {"ZHR"}),
       tile("planning.astro.comets", cardsMessage("text_comet"), cardsMessage("front_page_card_comets_desc")),
       tile("planning.astro.eclipses", vivizMessage("ephem_tile_eclipse"),
            cardsMessage("front_page_card_eclipses_desc"))}));

  // Built as a named entry first, because tile takes no children and this one needs a level of its
  // own below it.
  FeatureCatalogEntry shoot =
      tile("planning.timelapse.shoot", cardsMessage("text_shoot"), vivizMessage("fi_desc_planning_timelapse_shoot"));
  shoot.children = {
      tile("planning.timelapse.shoot.sequence", vivizMessage("shoot_tool_sequence"),
           vivizMessage("shoot_tool_sequence_desc")),
      tile("planning.timelapse.shoot.multiday", cardsMessage("title_multi_day_sequence"),
           vivizMessage("shoot_tool_multi_day_desc")),
      tile("planning.timelapse.shoot.timelapse", kTimelapseTitle, vivizMessage("shoot_tool_timelapse_desc"))};
  // The move hands over the contents of shoot, so its children have to be filled in before this
  // statement and it must not be read afterwards.
  pages.push_back(page("planning.timelapse", kTimelapseTitle, vivizMessage("fi_desc_planning_timelapse"), 1,
                       {tile("planning.timelapse.preset", vivizMessage("tl_tile_preset"),
                             vivizMessage("fi_desc_planning_timelapse_preset")),
                        tile("planning.timelapse.start", cardsMessage("text_start"),
                             vivizMessage("fi_desc_planning_timelapse_start")),
                        tile("planning.timelapse.end", cardsMessage("text_end"),
                             vivizMessage("fi_desc_planning_timelapse_end")),
                        std::move(shoot)}));

  // Written out instead of calling page, because this entry sets iconBuilder rather than icon. It
  // is the third page pushed and stands at index 2, which the page calls around it leave out (0
  // and 1 before, 3 and 4 after).
  pages.push_back({.id = "planning.alignment",
                   .label = vivizMessage("ephem_cat_alignment"),
                   .description = vivizMessage("fi_desc_planning_alignment"),
                   .iconBuilder = paintAlignmentIcon,
                   .children = {tile("planning.alignment.target", vivizMessage("align_tile_target"),
                                     vivizMessage("fi_desc_planning_alignment_target")),
                                tile("planning.alignment.body", vivizMessage("align_tile_body"),
                                     vivizMessage("fi_desc_planning_alignment_body")),
                                tile("planning.alignment.find", vivizMessage("align_tile_find"),
                                     vivizMessage("fi_desc_planning_alignment_find")),
                                tile("planning.alignment.search", vivizMessage("map_search_title"),
                                     vivizMessage("fi_desc_planning_alignment_search"))}});

  // The keywords may be written in their usual capitals: the index search lower-cases the stored
  // word before comparing, so the query "iss" finds "ISS".
  pages.push_back(page(
      "planning.aerospace", vivizMessage("ephem_cat_sky_objects"), vivizMessage("fi_desc_planning_aerospace"), 3,
      {tile("planning.aerospace.passes", vivizMessage("ephem_tile_sat_pass"),
            cardsMessage("front_page_card_station_passes_desc"), {"ISS", "CSS"}),
       tile("planning.aerospace.transits", vivizMessage("ephem_tile_sat_transit"),
            cardsMessage("front_page_card_station_transits_desc"), {"ISS", "CSS", "TLE", "OEM"}),
       tile("planning.aerospace.rockets", cardsMessage("text_rocket"),
            cardsMessage("front_page_card_rocket_launches_desc")),
       tile("planning.aerospace.aircraft", vivizMessage("ephem_tile_aircraft"),
            cardsMessage("front_page_card_airplane_transit_desc"), {"ADS-B"})}));

  pages.push_back(page(
      "planning.weather", kWeatherTitle, vivizMessage("fi_desc_planning_weather"), 4,
      {tile("planning.weather.weather", kWeatherTitle, vivizMessage("fi_desc_planning_weather_weather")),
       tile("planning.weather.clouds", vivizMessage("ephem_weather_tile_clouds"),
            vivizMessage("fi_desc_planning_weather_clouds")),
       tile("planning.weather.photography", vivizMessage("ephem_weather_tile_photography"),
            vivizMessage("fi_desc_planning_weather_photography")),
       tile("planning.weather.air", vivizMessage("ephem_weather_tile_air"),
            vivizMessage("fi_desc_planning_weather_air"), {"AQI", "PM2.5"})}));

  return {.id = "planning",
          .label = vivizMessage("home_menu_section_planning"),
          .description = vivizMessage("fi_desc_section_planning"),
          .icon = "view_agenda_outlined",
          .children = std::move(pages)};
}

}  // namespace orvane::home
