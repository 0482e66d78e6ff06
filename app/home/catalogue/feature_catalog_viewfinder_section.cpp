/*
 * Describes the viewfinder's controls in one constant table and derives two things from it: the
 * settings section of the catalogue and the anchor name behind an entry's id.
 * buildViewfinderSettingsSection walks the table once, turns each row into an entry through
 * controlEntry and nests it by comparing id prefixes, so both the row order and the spelling of
 * the ids shape the tree. viewfinderControlAnchor searches the same rows by id, which keeps the
 * catalogue and the anchors from drifting apart. A new control therefore needs one new row, placed
 * directly among the members of its group.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include <array>

#include "home/catalogue/feature_glyphs.h"

namespace orvane::home {

namespace {

// How an entry's picture is given: a Material glyph, one of the catalogue's
// own drawings, a painted glyph of another feature, or none.
enum class Picture { none, glyph, sunAndMoon, aim, featureGlyph };

// One control of the viewfinder: its entry, its picture, its search words
// and the anchor name of the viewfinder control that stands for it.
struct ControlRow {
  // Serves as the lookup key and as the position in the tree, so it must be unique and start with
  // its group's id plus a dot. Group ids may contain dots themselves:
  // "vr_settings.overlays.celestial" is a group, and there is no row for "vr_settings.overlays".
  std::string_view id;
  // A complete message, because labels come from both the cards and the viviz messages.
  FeatureMessage label;
  // Just the key, since controlEntry wraps it in vivizMessage. A description from the cards
  // messages would need a change of this field's type, not merely another key.
  std::string_view descriptionKey;
  // Selects the branch in controlEntry, and with it whether the entry gets an icon name, a painter
  // or neither.
  Picture picture;
  // Read for Picture::glyph and Picture::featureGlyph and ignored for the other kinds, whose rows
  // leave it empty. A misspelt name still compiles, because it is plain text until something is
  // painted.
  std::string_view pictureName;  // the glyph or the other feature's glyph
  // Not unique: a group may borrow the anchor of a control. "vr_settings.controls" and
  // "vr_settings.controls.play" both give "vr.setting.play", and "vr_settings.attached" borrows
  // "vr.overlay.sunMoon" from a control in another group. The mapping therefore works from id to
  // anchor and cannot be reversed to a single id.
  std::string_view anchor;
  // A fixed array keeps the row usable in a constexpr table, which a vector would not. The
  // panorama row fills all 10 places; an eleventh word does not compile until the size is raised.
  // Rows that give no words get ten empty views.
  std::array<std::string_view, 10> keywords{};  // empty ones are unused
};

// The groups come first, each followed by its members; a member's group is
// the group whose id prefixes it.
// clang-format off
constexpr ControlRow kRows[] = {
    {"vr_settings.background", cardsMessage("text_background"), "fi_desc_vr_background", Picture::glyph, "image_outlined", "vr.setting.background"},
    {"vr_settings.background.terrain", cardsMessage("text_terrain"), "fi_desc_vr_background_terrain", Picture::glyph, "filter_hdr", "vr.setting.terrainMode"},
    {"vr_settings.background.dem", vivizMessage("vr_elevation_source"), "fi_desc_vr_background_dem", Picture::glyph, "public", "vr.setting.elevationSource", {"SRTM", "Copernicus", "DEM"}},
    {"vr_settings.background.far_terrain", vivizMessage("vr_toggle_far_terrain"), "fi_desc_vr_background_far_terrain", Picture::glyph, "terrain_outlined", "vr.setting.farTerrain"},
    {"vr_settings.background.peaks", vivizMessage("vr_toggle_peak_names"), "fi_desc_vr_map_objects_peaks", Picture::glyph, "label_outline_rounded", "vr.setting.peaks"},

    {"vr_settings.map_objects", vivizMessage("vr_group_map_objects"), "fi_desc_vr_map_objects", Picture::none, "", "vr.setting.onlineBuildingModels"},
    {"vr_settings.map_objects.online_models", vivizMessage("vr_toggle_online_building_models"), "fi_desc_vr_map_objects_online_models", Picture::glyph, "corporate_fare", "vr.setting.onlineBuildingModels"},
    {"vr_settings.map_objects.my_models", vivizMessage("vr_toggle_my_building_models"), "fi_desc_vr_map_objects_my_models", Picture::glyph, "other_houses_outlined", "vr.setting.myBuildingModels", {"glb", "obj", "kmz"}},
    {"vr_settings.map_objects.edges", vivizMessage("vr_toggle_model_edges"), "fi_desc_vr_map_objects_edges", Picture::glyph, "grid_3x3", "vr.setting.modelEdges"},

    {"vr_settings.controls", vivizMessage("vr_group_controls"), "fi_desc_vr_controls", Picture::none, "", "vr.setting.play"},
    {"vr_settings.controls.sky_search", cardsMessage("title_sky_search"), "fi_desc_vr_controls_sky_search", Picture::glyph, "saved_search", "vr.setting.search"},
    {"vr_settings.controls.play", cardsMessage("text_play"), "fi_desc_vr_controls_play", Picture::glyph, "play_arrow", "vr.setting.play"},
    {"vr_settings.controls.aim", vivizMessage("vr_toggle_aim_at_scene"), "fi_desc_vr_controls_aim", Picture::aim, "", "vr.setting.aimScene"},
    {"vr_settings.controls.fullscreen", vivizMessage("vr_immersive_fullscreen"), "fi_desc_vr_controls_fullscreen", Picture::glyph, "fullscreen_rounded", "vr.setting.fullscreen"},
    {"vr_settings.controls.capture", vivizMessage("vr_toggle_photo_capture_button"), "fi_desc_vr_controls_capture", Picture::glyph, "screenshot_rounded", "vr.setting.capture"},
    {"vr_settings.controls.bokeh", vivizMessage("vr_dof_bokeh"), "fi_desc_vr_controls_bokeh", Picture::glyph, "camera_rounded", "vr.setting.dofBokeh"},
    {"vr_settings.controls.aerial", vivizMessage("vr_aerial_simulation"), "fi_desc_vr_controls_aerial", Picture::featureGlyph, "DroneIcon", "vr.setting.aerialSimulation", {"drone", "无人机", "双摇杆"}},
    {"vr_settings.controls.panorama", vivizMessage("vr_panorama_simulation"), "fi_desc_vr_controls_panorama", Picture::glyph, "panorama_horizontal_outlined", "vr.setting.panoramaSimulation",
     {"panorama", "pano", "stitch", "PTGui", "little planet", "fisheye", "全景", "接片", "小行星", "鱼眼"}},
    {"vr_settings.controls.sharpen", vivizMessage("vr_toggle_sharpen_button"), "fi_desc_vr_controls_sharpen", Picture::glyph, "deblur", "vr.setting.sharpen"},

    {"vr_settings.attached", vivizMessage("fi_vr_attached"), "fi_desc_vr_attached", Picture::none, "", "vr.overlay.sunMoon"},
    {"vr_settings.attached.sun_moon_path", vivizMessage("vr_toggle_sun_moon_path"), "fi_desc_vr_attached_sun_moon_path", Picture::glyph, "wb_twilight", "vr.setting.sunMoonTrack"},
    {"vr_settings.attached.sun_moon_sweep", vivizMessage("hmprefs_sun_moon_sweep_overlay"), "fi_desc_vr_attached_azimuth_range", Picture::glyph, "drag_handle_rounded", "vr.setting.sunMoonSweep"},
    {"vr_settings.attached.sun_image", vivizMessage("vr_sun_image"), "fi_desc_vr_attached_sun_image", Picture::glyph, "wb_sunny_outlined", "vr.setting.sunImage", {"SDO", "NASA"}},
    {"vr_settings.attached.meteor", vivizMessage("vr_meteor_simulation"), "fi_desc_vr_attached_meteor", Picture::glyph, "auto_awesome_outlined", "vr.setting.meteorSim", {"ZHR"}},
    {"vr_settings.attached.pole_guide", vivizMessage("vr_pole_guide"), "vr_pole_guide_info", Picture::featureGlyph, "PoleGuideIcon", "vr.setting.poleGuide"},
    {"vr_settings.attached.scene_dot", vivizMessage("vr_toggle_show_scene_dot"), "fi_desc_vr_attached_scene_dot", Picture::glyph, "adjust", "vr.setting.sceneDot"},

    {"vr_settings.overlays.celestial", vivizMessage("cmp_group_celestial"), "fi_desc_vr_overlays_celestial", Picture::none, "", "vr.overlay.sunMoon"},
    {"vr_settings.overlays.celestial.sun_moon", cardsMessage("text_sun_moon"), "fi_desc_vr_ov_sun_moon", Picture::sunAndMoon, "", "vr.overlay.sunMoon"},
    {"vr_settings.overlays.celestial.milky_way", cardsMessage("text_milky_way"), "fi_desc_vr_ov_milky_way", Picture::featureGlyph, "MilkyWayIcon", "vr.overlay.milkyWay"},
    {"vr_settings.overlays.celestial.milky_way_realistic", cardsMessage("ar_overlay_milky_way_realistic"), "fi_desc_vr_ov_milky_way_realistic", Picture::glyph, "photo_outlined", "vr.overlay.milkyWayRealistic"},
    {"vr_settings.overlays.celestial.milky_way_halpha", cardsMessage("ar_overlay_milky_way_halpha"), "fi_desc_vr_ov_milky_way_halpha", Picture::glyph, "tonality_outlined", "vr.overlay.milkyWayHalpha"},
    {"vr_settings.overlays.celestial.zodiacal", cardsMessage("ar_overlay_zodiacal_light"), "fi_desc_vr_ov_zodiacal", Picture::glyph, "flare_rounded", "vr.overlay.zodiacalLight"},
    {"vr_settings.overlays.celestial.stars", cardsMessage("title_stars"), "fi_desc_vr_ov_stars", Picture::glyph, "auto_awesome", "vr.overlay.stars"},
    {"vr_settings.overlays.celestial.constellations", cardsMessage("overlay_constellation_lines"), "fi_desc_vr_ov_constellations", Picture::glyph, "hub_outlined", "vr.overlay.constellations"},
    {"vr_settings.overlays.celestial.constellation_art", cardsMessage("overlay_constellation_art"), "fi_desc_vr_ov_constellation_art", Picture::glyph, "draw_outlined", "vr.overlay.constellationArt"},
    {"vr_settings.overlays.celestial.star_trails", vivizMessage("label_star_trails"), "fi_desc_vr_ov_star_trails", Picture::featureGlyph, "StarTrailsIcon", "vr.overlay.starTrails"},
    {"vr_settings.overlays.celestial.rainbow", cardsMessage("text_rainbow"), "fi_desc_vr_ov_rainbow", Picture::none, "", "vr.overlay.rainbow"},
    {"vr_settings.overlays.celestial.double_rainbow", cardsMessage("ar_overlay_double_rainbow"), "fi_desc_vr_ov_double_rainbow", Picture::glyph, "looks_two_outlined", "vr.overlay.doubleRainbow"},
    {"vr_settings.overlays.celestial.circular_rainbow", cardsMessage("ar_overlay_circular_rainbow"), "fi_desc_vr_ov_circular_rainbow", Picture::glyph, "circle_outlined", "vr.overlay.circularRainbow"},
    {"vr_settings.overlays.celestial.moonbow", cardsMessage("text_moonbow"), "fi_desc_vr_ov_moonbow", Picture::none, "", "vr.overlay.moonbow"},
    {"vr_settings.overlays.celestial.comet", vivizMessage("text_comets"), "fi_desc_vr_ov_comet", Picture::featureGlyph, "CometIcon", "vr.overlay.comet"},
    {"vr_settings.overlays.celestial.meteor", cardsMessage("title_meteors"), "fi_desc_vr_ov_meteor", Picture::featureGlyph, "MeteorIcon", "vr.overlay.meteor"},
    {"vr_settings.overlays.celestial.planet", cardsMessage("title_planets"), "fi_desc_vr_ov_planet", Picture::featureGlyph, "PlanetIcon", "vr.overlay.planet"},
    {"vr_settings.overlays.celestial.deepsky", vivizMessage("ar_overlay_deepsky"), "fi_desc_vr_ov_deepsky", Picture::featureGlyph, "DeepSkyIcon", "vr.overlay.deepSky", {"Messier", "NGC"}},

    {"vr_settings.overlays.conditions", vivizMessage("cmp_group_conditions"), "fi_desc_vr_overlays_conditions", Picture::none, "", "vr.overlay.terrain"},
    {"vr_settings.overlays.conditions.terrain", cardsMessage("text_terrain"), "fi_desc_vr_ov_terrain", Picture::glyph, "terrain", "vr.overlay.terrain"},
    {"vr_settings.overlays.conditions.light_pollution", cardsMessage("text_light_pollution"), "fi_desc_vr_ov_light_pollution", Picture::glyph, "gradient", "vr.overlay.lightPollution"},
    {"vr_settings.overlays.conditions.clouds", vivizMessage("ar_overlay_clouds"), "fi_desc_vr_ov_clouds", Picture::glyph, "cloud_outlined", "vr.overlay.clouds", {"GFS"}},
    {"vr_settings.overlays.conditions.aurora", cardsMessage("text_aurora"), "fi_desc_vr_ov_aurora", Picture::none, "", "vr.overlay.aurora"},
    {"vr_settings.overlays.conditions.atmosphere", vivizMessage("ar_overlay_atmosphere"), "fi_desc_vr_ov_atmosphere", Picture::glyph, "bolt", "vr.overlay.atmospherePhenomena", {"sprite", "ELVES", "精灵", "夜光云"}},

    {"vr_settings.overlays.manmade", vivizMessage("cmp_group_manmade"), "fi_desc_vr_overlays_manmade", Picture::none, "", "vr.overlay.stations"},
    {"vr_settings.overlays.manmade.stations", cardsMessage("ar_overlay_selected_satellites"), "fi_desc_vr_ov_stations", Picture::glyph, "satellite_alt", "vr.overlay.stations", {"ISS", "CSS"}},
    {"vr_settings.overlays.manmade.all_satellites", vivizMessage("vr_overlay_visible_satellites"), "fi_desc_vr_ov_visible_satellites", Picture::glyph, "scatter_plot_outlined", "vr.overlay.allSatellites", {"Starlink", "all satellites"}},
    {"vr_settings.overlays.manmade.airplanes", cardsMessage("text_airplanes"), "fi_desc_vr_ov_airplanes", Picture::glyph, "flight", "vr.overlay.airplanes"},
    {"vr_settings.overlays.manmade.rockets", cardsMessage("text_rockets"), "fi_desc_vr_ov_rockets", Picture::glyph, "rocket_launch", "vr.overlay.rockets"},

    {"vr_settings.overlays.composition", cardsMessage("text_composition"), "fi_desc_vr_overlays_composition", Picture::none, "", "vr.overlay.grid"},
    {"vr_settings.overlays.composition.direction_labels", cardsMessage("ar_overlay_direction_labels"), "fi_desc_vr_ov_direction_labels", Picture::glyph, "explore_outlined", "vr.overlay.directionLabels"},
    {"vr_settings.overlays.composition.grid", cardsMessage("ar_overlay_sky_grid"), "fi_desc_vr_ov_grid", Picture::glyph, "grid_3x3", "vr.overlay.grid"},
    {"vr_settings.overlays.composition.scales", vivizMessage("ar_overlay_scales"), "fi_desc_vr_ov_scales", Picture::glyph, "straighten", "vr.overlay.scales"},
    {"vr_settings.overlays.composition.focal_frames", vivizMessage("ar_overlay_focal_frames"), "fi_desc_vr_ov_focal_frames", Picture::featureGlyph, "FocalFramesIcon", "vr.overlay.focalFrames"},
    {"vr_settings.overlays.composition.aspect", vivizMessage("cmp_overlay_aspect_ratio"), "fi_desc_vr_ov_aspect", Picture::none, "", "vr.overlay.aspectRatio"},
    {"vr_settings.overlays.composition.orientation", vivizMessage("hmsel_orientation"), "fi_desc_vr_rotation_mode", Picture::glyph, "crop_portrait", "vr.setting.rotationMode", {"portrait", "landscape", "横屏", "竖屏"}},
    {"vr_settings.overlays.composition.comp_grid", vivizMessage("cmp_overlay_composition_grid"), "fi_desc_vr_ov_comp_grid", Picture::none, "", "vr.overlay.compositionGrid"},
};
// clang-format on

constexpr std::string_view kSectionId = "vr_settings";

// Turns a constant row into an entry that owns its strings. It leaves children empty; the caller
// decides whether the result is a group or a member.
FeatureCatalogEntry controlEntry(const ControlRow& row) {
  // The id needs an explicit std::string, as a string_view does not convert to one implicitly. The
  // label is copied as a message and stays untranslated here.
  FeatureCatalogEntry entry{
      .id = std::string(row.id), .label = row.label, .description = vivizMessage(row.descriptionKey)};
  // At most one of icon and iconBuilder is set, and Picture::none leaves both at their defaults.
  // There is no default label, so a compiler that checks switches over enums can point out a
  // Picture value added without a branch.
  switch (row.picture) {
    case Picture::none:
      break;
    case Picture::glyph:
      entry.icon = std::string(row.pictureName);
      break;
    case Picture::sunAndMoon:
      entry.iconBuilder = paintSunAndMoonIcon;
      break;
    case Picture::aim:
      entry.iconBuilder = paintAimIcon;
      break;
    case Picture::featureGlyph:
      // The name is copied into a string that the returned painter keeps. Whether another feature
      // can paint that name is settled when the painter runs, not here; if none does, the painter
      // falls back to a generic glyph.
      entry.iconBuilder = featureGlyph(std::string(row.pictureName));
      break;
  }
  for (std::string_view keyword : row.keywords) {
    // Skips the unused places of the fixed array. The elevation source row gives "SRTM",
    // "Copernicus" and "DEM", so its entry ends up with three keywords and not ten.
    if (!keyword.empty()) entry.keywords.emplace_back(keyword);
  }
  return entry;
}

}  // namespace

// Matches the whole id, so a partial id such as "vr_settings.overlays" yields nullopt. The
// returned view refers to a string literal, either here or in the table, and stays valid for the
// life of the program; the caller need not copy it.
std::optional<std::string_view> viewfinderControlAnchor(std::string_view id) {
  // The section itself has no row in the table, so without this test its id would fall through to
  // nullopt.
  if (id == kSectionId) return "vr.settings_button";
  for (const ControlRow& row : kRows) {
    // The first match wins, so a second row with the same id would be unreachable here while still
    // appearing in the catalogue.
    if (row.id == id) return row.anchor;
  }
  return std::nullopt;
}

// Produces exactly two levels below the section: groups, and members within them. Longer ids do
// not nest deeper, so "vr_settings.overlays.composition.grid" sits directly under the group
// "vr_settings.overlays.composition".
FeatureCatalogEntry buildViewfinderSettingsSection() {
  std::vector<FeatureCatalogEntry> groups;
  for (const ControlRow& row : kRows) {
    // Compares with the latest group alone, which is why members must follow their group directly.
    // After "vr_settings.background" has opened a group, "vr_settings.background.terrain" starts
    // with "vr_settings.background." and joins it, whereas "vr_settings.map_objects" does not and
    // opens the next one. A member placed after a different group would become a group itself. The
    // added dot stops a group from taking in an id that merely continues its last word. The empty
    // check comes first because back() on an empty vector is undefined.
    if (!groups.empty() && row.id.starts_with(groups.back().id + ".")) {
      groups.back().children.push_back(controlEntry(row));
    } else {
      // The first row arrives here in any case. Appending may reallocate the vector, so the code
      // calls groups.back() afresh instead of holding a reference across iterations.
      groups.push_back(controlEntry(row));
    }
  }
  // Carries a short badge text and sets neither an icon nor an iconBuilder. The id is the one
  // viewfinderControlAnchor tests for, shared through kSectionId.
  return {.id = std::string(kSectionId),
          .label = vivizMessage("fi_section_vr_settings"),
          .description = vivizMessage("fi_desc_section_vr_settings"),
          .badgeText = "VR",
          .children = std::move(groups)};
}

}  // namespace orvane::home
