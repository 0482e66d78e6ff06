/*
 * Turns a dotted feature id into the ordered steps that lead a user to its control.
 * featureTourPlan tries its rules from top to bottom and the first match decides, so exact ids and
 * exceptions stand before the prefixes that would also take them. The home, planning and card
 * families go on to their own planners, which combine constant tables with small step builders.
 * Nothing is stored between calls: what depends on the app's state comes in through
 * TourPlanInputs. An id that no rule can place gives nullopt, not an empty plan.
 */
#include "home/tour/core/feature_tour_plan.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::home {

namespace {

using namespace std::chrono_literals;
using Pair = std::pair<std::string_view, std::string_view>;

// Each entry has two uses: the prefix that assigns a card feature to its group, and the anchor of
// the menu row that cardsPlan taps on the way to the card.
constexpr std::array kCardGroups{std::string_view{"cards.photo"},  std::string_view{"cards.exposure"},
                                 std::string_view{"cards.sun_moon"}, std::string_view{"cards.star"},
                                 std::string_view{"cards.tide"},   std::string_view{"cards.weather"},
                                 std::string_view{"cards.aurora"}, std::string_view{"cards.measure"}};

// As with the card groups, each entry is both a prefix to match and the anchor of a menu row.
constexpr std::array kPlanningTabs{std::string_view{"planning.astro"}, std::string_view{"planning.timelapse"},
                                   std::string_view{"planning.alignment"}, std::string_view{"planning.aerospace"},
                                   std::string_view{"planning.weather"}};

// Feature ids and anchors are named separately and need not correspond: "planning.astro.tonight"
// points at "ephemeris.astro.targets". The size in the type has to follow the rows here and in the
// other Pair tables: a row too many does not compile, and a row too few leaves an empty pair that
// an empty id would match.
constexpr std::array<Pair, 20> kPlanningAnchors{{
      {"planning.astro.tonight", "ephemeris.astro.targets"},
      {"planning.astro.meteors", "ephemeris.astro.meteors"},
      {"planning.astro.comets", "ephemeris.astro.comets"},
      {"planning.astro.eclipses", "ephemeris.astro.eclipses"},
      {"planning.timelapse.preset", "ephemeris.timelapse.preset"},
      {"planning.timelapse.start", "ephemeris.timelapse.start"},
      {"planning.timelapse.end", "ephemeris.timelapse.end"},
      {"planning.timelapse.shoot", "ephemeris.timelapse.duration"},
      {"planning.alignment.target", "ephemeris.alignment.target"},
      {"planning.alignment.body", "ephemeris.alignment.body"},
      {"planning.alignment.find", "ephemeris.alignment.find"},
      {"planning.alignment.search", "ephemeris.alignment.search"},
      {"planning.aerospace.passes", "ephemeris.aerospace.satellite_passes"},
      {"planning.aerospace.transits", "ephemeris.aerospace.satellite_transits"},
      {"planning.aerospace.rockets", "ephemeris.aerospace.rocket_launches"},
      {"planning.aerospace.aircraft", "ephemeris.aerospace.aircraft_transit"},
      {"planning.weather.weather", "ephemeris.weather.forecast"},
      {"planning.weather.clouds", "ephemeris.weather.clouds"},
      {"planning.weather.photography", "ephemeris.weather.photography"},
      {"planning.weather.air", "ephemeris.weather.air"},
}};

// The values lack the "card." prefix, which cardsPlan adds to form the anchor. Two features may
// share a card: both history_flare ids end at "card.history_flare", but each tour goes through the
// menu row of its own group.
constexpr std::array<Pair, 38> kToolCards{{
      {"cards.photo.dof", "dof_calculator"},
      {"cards.photo.focus_stack", "focus_stack_calculator"},
      {"cards.photo.focal_length", "focal_length_calculator"},
      {"cards.photo.panorama", "panorama_calculator"},
      {"cards.photo.exif", "exif_tool"},
      {"cards.exposure.exposure", "exposure_calculator"},
      {"cards.exposure.nd", "nd_calculator"},
      {"cards.sun_moon.sun", "live_sun"},
      {"cards.sun_moon.history_flare", "history_flare"},
      {"cards.sun_moon.moon", "live_moon"},
      {"cards.star.star_trail", "star_trail_calculator"},
      {"cards.star.polar", "polar_alignment"},
      {"cards.star.skyglow", "skyglow_dome"},
      {"cards.star.milky_way", "milky_way_seeker"},
      {"cards.tide.model", "tides"},
      {"cards.tide.station", "noaa_tides"},
      {"cards.tide.search", "tide_search"},
      {"cards.weather.range", "weather_range"},
      {"cards.weather.cloud_profile", "cloud_profile"},
      {"cards.weather.horizon_bodies", "horizon_bodies"},
      {"cards.aurora.noaa_scales", "noaa_scales"},
      {"cards.aurora.swpc_alerts", "swpc_alerts"},
      {"cards.aurora.tonight", "aurora"},
      {"cards.aurora.kp_forecast", "kp_forecast"},
      {"cards.aurora.solar_wind", "solar_wind"},
      {"cards.aurora.dst", "dst_index"},
      {"cards.aurora.hp30", "hp30_nowcast"},
      {"cards.aurora.kp_long_term", "kp_long_term"},
      {"cards.aurora.sw_forecast", "sw_forecast"},
      {"cards.aurora.huxt", "huxt_forecast"},
      {"cards.aurora.history_flare", "history_flare"},
      {"cards.aurora.model_animation", "sw_model_animation"},
      {"cards.measure.angle", "angle_height"},
      {"cards.measure.shadow", "shadow_height"},
      {"cards.measure.reference", "reference_height"},
      {"cards.measure.photo", "photo_height"},
      {"cards.measure.two_station", "two_station_height"},
      {"cards.measure.vr_fit", "vr_fit_height"},
}};

// A group's id needs a row of its own, often pointing at the same anchor as one of its members:
// "vr_settings.map_objects" and "vr_settings.map_objects.online_models" both give
// "vr.setting.onlineBuildingModels". An id without a row, such as "vr_settings.overlays", has no
// tour, since lookups never fall back to a parent or a child.
constexpr std::array<Pair, 63> kViewfinderAnchors{{
      {"vr_settings.background", "vr.setting.background"},
      {"vr_settings.background.terrain", "vr.setting.terrainMode"},
      {"vr_settings.background.dem", "vr.setting.elevationSource"},
      {"vr_settings.background.far_terrain", "vr.setting.farTerrain"},
      {"vr_settings.background.peaks", "vr.setting.peaks"},
      {"vr_settings.map_objects", "vr.setting.onlineBuildingModels"},
      {"vr_settings.map_objects.online_models", "vr.setting.onlineBuildingModels"},
      {"vr_settings.map_objects.my_models", "vr.setting.myBuildingModels"},
      {"vr_settings.map_objects.edges", "vr.setting.modelEdges"},
      {"vr_settings.controls", "vr.setting.play"},
      {"vr_settings.controls.play", "vr.setting.play"},
      {"vr_settings.controls.fullscreen", "vr.setting.fullscreen"},
      {"vr_settings.controls.sharpen", "vr.setting.sharpen"},
      {"vr_settings.controls.sky_search", "vr.setting.search"},
      {"vr_settings.controls.aim", "vr.setting.aimScene"},
      {"vr_settings.controls.bokeh", "vr.setting.dofBokeh"},
      {"vr_settings.controls.aerial", "vr.setting.aerialSimulation"},
      {"vr_settings.controls.panorama", "vr.setting.panoramaSimulation"},
      {"vr_settings.controls.capture", "vr.setting.capture"},
      {"vr_settings.attached", "vr.overlay.sunMoon"},
      {"vr_settings.attached.sun_moon_path", "vr.setting.sunMoonTrack"},
      {"vr_settings.attached.sun_moon_sweep", "vr.setting.sunMoonSweep"},
      {"vr_settings.attached.sun_image", "vr.setting.sunImage"},
      {"vr_settings.attached.meteor", "vr.setting.meteorSim"},
      {"vr_settings.attached.pole_guide", "vr.setting.poleGuide"},
      {"vr_settings.attached.scene_dot", "vr.setting.sceneDot"},
      {"vr_settings.overlays.celestial", "vr.overlay.sunMoon"},
      {"vr_settings.overlays.celestial.sun_moon", "vr.overlay.sunMoon"},
      {"vr_settings.overlays.celestial.milky_way", "vr.overlay.milkyWay"},
      {"vr_settings.overlays.celestial.milky_way_realistic", "vr.overlay.milkyWayRealistic"},
      {"vr_settings.overlays.celestial.milky_way_halpha", "vr.overlay.milkyWayHalpha"},
      {"vr_settings.overlays.celestial.zodiacal", "vr.overlay.zodiacalLight"},
      {"vr_settings.overlays.celestial.stars", "vr.overlay.stars"},
      {"vr_settings.overlays.celestial.constellations", "vr.overlay.constellations"},
      {"vr_settings.overlays.celestial.constellation_art", "vr.overlay.constellationArt"},
      {"vr_settings.overlays.celestial.star_trails", "vr.overlay.starTrails"},
      {"vr_settings.overlays.celestial.rainbow", "vr.overlay.rainbow"},
      {"vr_settings.overlays.celestial.double_rainbow", "vr.overlay.doubleRainbow"},
      {"vr_settings.overlays.celestial.circular_rainbow", "vr.overlay.circularRainbow"},
      {"vr_settings.overlays.celestial.moonbow", "vr.overlay.moonbow"},
      {"vr_settings.overlays.celestial.comet", "vr.overlay.comet"},
      {"vr_settings.overlays.celestial.meteor", "vr.overlay.meteor"},
      {"vr_settings.overlays.celestial.planet", "vr.overlay.planet"},
      {"vr_settings.overlays.celestial.deepsky", "vr.overlay.deepSky"},
      {"vr_settings.overlays.conditions", "vr.overlay.terrain"},
      {"vr_settings.overlays.conditions.terrain", "vr.overlay.terrain"},
      {"vr_settings.overlays.conditions.light_pollution", "vr.overlay.lightPollution"},
      {"vr_settings.overlays.conditions.clouds", "vr.overlay.clouds"},
      {"vr_settings.overlays.conditions.aurora", "vr.overlay.aurora"},
      {"vr_settings.overlays.conditions.atmosphere", "vr.overlay.atmospherePhenomena"},
      {"vr_settings.overlays.manmade", "vr.overlay.stations"},
      {"vr_settings.overlays.manmade.stations", "vr.overlay.stations"},
      {"vr_settings.overlays.manmade.all_satellites", "vr.overlay.allSatellites"},
      {"vr_settings.overlays.manmade.airplanes", "vr.overlay.airplanes"},
      {"vr_settings.overlays.manmade.rockets", "vr.overlay.rockets"},
      {"vr_settings.overlays.composition", "vr.overlay.grid"},
      {"vr_settings.overlays.composition.grid", "vr.overlay.grid"},
      {"vr_settings.overlays.composition.direction_labels", "vr.overlay.directionLabels"},
      {"vr_settings.overlays.composition.scales", "vr.overlay.scales"},
      {"vr_settings.overlays.composition.focal_frames", "vr.overlay.focalFrames"},
      {"vr_settings.overlays.composition.aspect", "vr.overlay.aspectRatio"},
      {"vr_settings.overlays.composition.orientation", "vr.setting.rotationMode"},
      {"vr_settings.overlays.composition.comp_grid", "vr.overlay.compositionGrid"},
}};

// The feature sections whose tour opens the menu and points at one entry.
constexpr std::array<Pair, 8> kMenuSectionTargets{{
    {"learn", "learn.tutorials"},
    {"library", "library.plans"},
    {"explore", "explore.vr"},
    {"planning", "planning.astro"},
    {"shooting", "shooting.remote"},
    {"cards", "cards.photo"},
    {"general", "general.share"},
    {"general.menu_header", "general.menu_header.account"},
}};

// Features reached by opening the menu and pointing at their own row.
constexpr std::array kMenuRows{std::string_view{"explore.ar"},         std::string_view{"explore.compass"},
                               std::string_view{"explore.calendar"},   std::string_view{"explore.events"},
                               std::string_view{"explore.offline"},    std::string_view{"shooting.remote"},
                               std::string_view{"shooting.mount"},     std::string_view{"shooting.focuser"},
                               std::string_view{"shooting.astrocam_camera"}, std::string_view{"shooting.usb_bus"}};

// The pin features whose row opens an editor button of its own.
constexpr std::array kPinFeaturesWithButton{
    std::string_view{"home.selection.camera.height"}, std::string_view{"home.selection.camera.direction"},
    std::string_view{"home.selection.camera.lens"},   std::string_view{"home.selection.camera.dof"},
    std::string_view{"home.selection.scene.height"},  std::string_view{"home.selection.scene.clearance"}};

// Scans for an exact match, and the first row wins if an id is listed twice. The result views a
// string literal in the table, not `id`, so it stays valid after the caller's string is gone.
template <std::size_t N>
std::optional<std::string_view> lookUp(const std::array<Pair, N>& table, std::string_view id) {
  const auto found = std::find_if(table.begin(), table.end(), [id](const Pair& pair) { return pair.first == id; });
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// Matches whole ids only; a child of a listed id is not contained.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Whether `id` is `prefix` or lies under it.
bool equalsOrUnder(std::string_view id, std::string_view prefix) {
  // The dot after the prefix keeps sibling names apart: "cards.photo.dof" lies under
  // "cards.photo", while "cards.photos" does not.
  return id == prefix || (id.starts_with(prefix) && id.size() > prefix.size() && id[prefix.size()] == '.');
}

// Returns the table's own entry rather than a part of `id`. No listed group lies under another, so
// the order of the entries does not affect the result; a nested group would have to come before
// its parent.
template <std::size_t N>
std::optional<std::string_view> groupOf(const std::array<std::string_view, N>& groups, std::string_view id) {
  for (std::string_view group : groups) {
    if (equalsOrUnder(id, group)) return group;
  }
  return std::nullopt;
}

// Copies the id into the step, so the plan owns its strings. With activate false and no delay, the
// control is highlighted but not tapped.
TourStepPlan anchor(std::string_view id) { return {.kind = TourStepPlan::Kind::anchor, .anchorId = std::string(id)}; }

// An intermediate control that the tour taps itself.
TourStepPlan tap(std::string_view id) {
  // The wait comes after the tap, giving the interface 450 ms to open what the next step points
  // at.
  return {.kind = TourStepPlan::Kind::anchor, .anchorId = std::string(id), .activate = true, .delay = 450ms};
}

// For actions that concern no pin the default stays in place; it has no effect on the action but
// still counts in TourStepPlan's comparison.
TourStepPlan before(TourAction action, std::chrono::milliseconds delay, TourPin pin = TourPin::camera) {
  return {.kind = TourStepPlan::Kind::before, .delay = delay, .action = action, .pin = pin};
}

using Plan = std::vector<TourStepPlan>;

// The last step only highlights the row, so the tour ends with the menu open and leaves the choice
// to the user.
Plan menuThen(std::string_view id) { return {tap("home.menu_button"), anchor(id)}; }

// Builds the path to a feature of a pin: bring the pin into view, show its marker, select it, then
// point at the feature. For "home.selection.camera.height" with the pin placed this gives six
// steps: the rail's camera pin, the map move, the marker, the selection, a tap on
// "home.selection.camera.height.button" and the feature itself. Without a pin, one placing step
// replaces the first two.
Plan pinPlan(std::string_view id, TourPin pin, bool placed) {
  Plan steps;
  // A new pin lands at the map's camera target and so is already in view; an existing one may be
  // anywhere, so the map has to move to it.
  if (!placed) {
    steps.push_back(before(TourAction::placePin, 900ms, pin));
  } else {
    steps.push_back(anchor(pin == TourPin::camera ? "home.rail.camera_pin" : "home.rail.scene_pin"));
    steps.push_back(before(TourAction::moveCameraToPin, 900ms, pin));
  }
  // Has to follow the placing or the map move, as the marker must exist and be on screen to be
  // highlighted.
  steps.push_back({.kind = TourStepPlan::Kind::pinMarker, .pin = pin});
  steps.push_back(before(TourAction::selectPin, 700ms, pin));
  // The button's anchor is derived from the feature's id, so a feature added to the list also
  // needs a control registered under its id plus ".button".
  if (contains(kPinFeaturesWithButton, id)) {
    steps.push_back({.kind = TourStepPlan::Kind::anchor,
                     .anchorId = std::string(id) + ".button",
                     .activate = true,
                     .delay = 700ms});
  }
  steps.push_back(anchor(id));
  return steps;
}

// Takes ids that are "home" or start with "home."; those without a rule here, such as
// "home.selection", give nullopt.
std::optional<Plan> homePlan(std::string_view id, const TourPlanInputs& inputs) {
  if (id == "home" || id == "home.menu_button") return Plan{anchor("home.menu_button")};
  if (id == "home.rail") return Plan{anchor("home.rail.search")};
  // Rail features use their id as the anchor. The name is not checked against a list, so a
  // misspelt one still yields a plan.
  if (id.starts_with("home.rail.")) return Plan{anchor(id)};
  if (equalsOrUnder(id, "home.datetime")) {
    // The rise_set feature has no anchor of its own here: it is shown on "home.datetime.position"
    // once the panel's unit is set to day. The bare "home.datetime" points at its time row, and
    // other ids below it point at themselves.
    const bool riseSet = id == "home.datetime.rise_set";
    const std::string_view target = riseSet ? "home.datetime.position"
                                    : id == "home.datetime" ? "home.datetime.time_row"
                                                            : id;
    // The reset precedes the highlight, so the panel is at its zero position whatever the user had
    // set.
    return Plan{before(riseSet ? TourAction::resetDateTimePanelToDay : TourAction::resetDateTimePanel, 500ms),
                anchor(target)};
  }
  // Also takes the bare "home.selection.camera", whose plan ends at that id without a button tap.
  if (id.starts_with("home.selection.camera")) return pinPlan(id, TourPin::camera, inputs.cameraPinPlaced);
  if (id.starts_with("home.selection.scene")) return pinPlan(id, TourPin::scene, inputs.scenePinPlaced);
  if (id.starts_with("home.selection.marker")) return Plan{anchor("home.rail.add_marker")};
  return std::nullopt;
}

// `tab` must be the tab that planningTabOf found for `id`, because it is the menu row tapped. For
// example, "planning.weather.air" becomes taps on "home.menu_button" and "planning.weather", then
// a highlight of "ephemeris.weather.air".
std::optional<Plan> planningPlan(std::string_view id, std::string_view tab) {
  if (id == tab) return menuThen(tab);
  if (const auto mapped = planningAnchorOf(id)) return Plan{tap("home.menu_button"), tap(tab), anchor(*mapped)};
  // These children are not in the anchor table. They are reached by tapping the duration control,
  // which the parent "planning.timelapse.shoot" merely highlights through the table.
  if (id.starts_with("planning.timelapse.shoot.")) {
    return Plan{tap("home.menu_button"), tap(tab), tap("ephemeris.timelapse.duration"), anchor(id)};
  }
  return std::nullopt;
}

// For "cards.tide.station" the steps tap the menu button and "cards.tide", then highlight
// "card.noaa_tides". An id under a known group but absent from kToolCards gives nullopt.
std::optional<Plan> cardsPlan(std::string_view id, std::string_view group) {
  if (id == group) return menuThen(group);
  if (const auto card = toolCardOf(id)) {
    return Plan{tap("home.menu_button"), tap(group), anchor("card." + std::string(*card))};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<TourStepPlan>> featureTourPlan(std::string_view id, const TourPlanInputs& inputs) {
  // Comes first because "general.menu_header" would otherwise be caught by the "general." prefix
  // below and point at itself instead of its account entry. The target is used as a menu anchor
  // directly and is not planned again.
  if (const auto target = lookUp(kMenuSectionTargets, id)) return menuThen(*target);
  if (id == "home" || id.starts_with("home.")) return homePlan(id, inputs);
  // Has to stand before the "general." rule, which would send the user to the paste row with
  // nothing to paste.
  if (id == "general.paste" && !inputs.hasPasteCandidates) return std::nullopt;
  // Three families are taken by prefix, while the explore and shooting rows are listed one by one,
  // because ids such as "explore.vr.terrain" need other rules further down.
  if (id.starts_with("library.") || id.starts_with("learn.") || id.starts_with("general.") || contains(kMenuRows, id)) {
    return menuThen(id);
  }
  // kMenuRows matches whole ids, so this child needs its own rule; it is shown on its parent's
  // row.
  if (id == "shooting.remote.sharpcap") return menuThen("shooting.remote");
  // Must precede the prefix rule below, which would open the backgrounds group and point at the
  // terrain and camera ids themselves.
  if (id == "explore.vr" || id == "explore.vr.terrain" || id == "explore.vr.camera") return menuThen("explore.vr");
  if (id.starts_with("explore.vr.")) {
    // The backgrounds group is part of the menu, so it is expanded after the menu opens and before
    // an entry inside it is highlighted.
    return Plan{tap("home.menu_button"), before(TourAction::expandVrBackgrounds, 350ms), anchor(id)};
  }
  // An id such as "planning.unknown" belongs to no tab, falls through the remaining rules and ends
  // as nullopt.
  if (const auto tab = planningTabOf(id)) return planningPlan(id, *tab);
  if (const auto group = cardGroupOf(id)) return cardsPlan(id, *group);
  if (id == "map_layers") return Plan{anchor("home.rail.layers")};
  if (id.starts_with("map_layers.")) {
    // With another base map, Windy's layer ids lead to the provider choice instead of to their own
    // anchors.
    if (id.starts_with("map_layers.windy") && !inputs.windyMapProvider) {
      return Plan{tap("home.rail.layers"), anchor("map_layers.providers")};
    }
    return Plan{tap("home.rail.layers"), anchor(id)};
  }
  if (id == "vr_settings") return Plan{tap("home.rail.vr"), anchor("vr.settings_button")};
  if (id.starts_with("vr_settings.")) {
    // Unlike the map layers, viewfinder settings must be listed in the table; the check precedes
    // the steps so that an unlisted id gets no plan rather than one that stops halfway.
    const auto mapped = viewfinderSettingAnchorOf(id);
    if (!mapped) return std::nullopt;
    return Plan{tap("home.rail.vr"), tap("vr.settings_button"), anchor(*mapped)};
  }
  if (id == "settings") return menuThen("settings");
  // The settings row is tapped here, not just highlighted as for the bare "settings", because the
  // target lies behind it. The id serves as the anchor unchecked.
  if (id.starts_with("settings.")) return Plan{tap("home.menu_button"), tap("settings"), anchor(id)};
  return std::nullopt;
}

// "cards.tide.station" gives "cards.tide"; the bare "cards" gives none, as it lies above the
// groups.
std::optional<std::string_view> cardGroupOf(std::string_view id) { return groupOf(kCardGroups, id); }

std::optional<std::string_view> planningTabOf(std::string_view id) { return groupOf(kPlanningTabs, id); }

std::optional<std::string_view> planningAnchorOf(std::string_view id) { return lookUp(kPlanningAnchors, id); }

// Whole ids only, so a group such as "cards.photo" gives none; cardsPlan handles that case before
// asking.
std::optional<std::string_view> toolCardOf(std::string_view id) { return lookUp(kToolCards, id); }

std::optional<std::string_view> viewfinderSettingAnchorOf(std::string_view id) {
  return lookUp(kViewfinderAnchors, id);
}

}  // namespace orvane::home
