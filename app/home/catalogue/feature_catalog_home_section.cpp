/*
 * Builds the home branch of the catalogue tree, which describes the home screen's controls. Three
 * helpers return the entries of the rail, the date and time group and the selection group;
 * buildHomeSection hangs each list under its group entry and puts the groups after two single
 * entries. Each call makes a fresh tree and returns it by value. Children are attached before
 * their parent is moved, because a later change to the local would miss the tree.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include "common/backend/signed_in_user.h"

namespace orvane::home {

namespace {

// Makes an entry from texts, an optional icon and optional search words. It takes no badge text,
// children or rule, so entries with those are written out or completed by the caller.
FeatureCatalogEntry control(std::string id, FeatureMessage label, FeatureMessage description,
                            std::optional<std::string> icon, std::vector<std::string> keywords = {}) {
  return {.id = std::move(id),
          .label = label,
          .description = description,
          .icon = std::move(icon),
          .keywords = std::move(keywords)};
}

// Texts and search words that two entries share.
constexpr FeatureMessage kSceneLabel = vivizMessage("pin_label_scene");
// Shared by the camera's and the scene's coordinates entries, which differ in id and description.
constexpr FeatureMessage kCoordinatesLabel = vivizMessage("text_coordinates");
constexpr FeatureMessage kHeightLabel = cardsMessage("text_height");
// Names the actions of both the marker and the track.
constexpr FeatureMessage kActionsLabel = vivizMessage("fi_selection_actions");
// Unlike the constexpr messages above, this vector is filled at run time during static
// initialisation, so the section must not be built from another file's static initialiser, where
// the list could still be unconstructed. Passing it to control() copies it, giving each entry its
// own words.
const std::vector<std::string> kCoordinateKeywords{"copy", "navigate", "导航", "拷贝"};

// Returns the rail's entries in push order. Only the staff entry is made ahead of the list, since
// its rule has to be set before it is moved in.
std::vector<FeatureCatalogEntry> railEntries() {
  FeatureCatalogEntry buildingArea =
      control("home.rail.building_area", vivizMessage("ba_rail_tooltip"),
              vivizMessage("fi_desc_home_rail_building_area"), "domain_add_outlined");
  // The user is checked on each call of the rule, so the answer is for whoever is signed in at
  // that moment, not when the tree was built.
  buildingArea.visibleWhen = [] { return std::optional<bool>(common::isStaffUser()); };

  std::vector<FeatureCatalogEntry> rail;
  rail.push_back(control("home.rail.search", vivizMessage("map_search_title"), vivizMessage("fi_desc_home_rail_search"),
                         "search_rounded"));
  // Built without control(), which cannot set the VR badge; the icon stays empty because an entry
  // has at most one picture.
  rail.push_back({.id = "home.rail.vr",
                  .label = vivizMessage("home_menu_viewfinder"),
                  .description = vivizMessage("fi_desc_home_rail_vr"),
                  .badgeText = "VR"});
  rail.push_back(control("home.rail.camera_pin", vivizMessage("pin_label_camera"),
                         vivizMessage("fi_desc_home_rail_camera_pin"), "photo_camera_outlined"));
  rail.push_back(control("home.rail.scene_pin", kSceneLabel, vivizMessage("fi_desc_home_rail_scene_pin"),
                         "landscape_outlined"));
  rail.push_back(control("home.rail.add_marker", vivizMessage("me_title_add"),
                         vivizMessage("fi_desc_home_rail_add_marker"), "add_location_alt_outlined"));
  rail.push_back(std::move(buildingArea));
  rail.push_back(
      control("home.rail.zoom", vivizMessage("hist_lbl_zoom"), vivizMessage("fi_desc_home_rail_zoom"), "unfold_more_rounded"));
  rail.push_back(control("home.rail.layers", vivizMessage("hmprefs_map_layers"), vivizMessage("fi_desc_home_rail_layers"),
                         "layers_outlined"));
  rail.push_back(control("home.rail.locate", vivizMessage("hmap_current_location"),
                         vivizMessage("fi_desc_home_rail_locate"), "my_location_rounded"));
  rail.push_back(control("home.rail.compass", vivizMessage("fi_map_compass"), vivizMessage("fi_desc_home_rail_compass"),
                         std::nullopt));
  return rail;
}

// Returns the entries in written order. The braced list copies them into the vector; one that
// needed a rule would have to be made beforehand, as the staff entry in railEntries() is.
std::vector<FeatureCatalogEntry> dateTimeEntries() {
  return {control("home.datetime.time_row", vivizMessage("fi_home_time_row"),
                  vivizMessage("fi_desc_home_datetime_time_row"), std::nullopt),
          control("home.datetime.time_zone", vivizMessage("fi_home_time_zone"),
                  vivizMessage("fi_desc_home_datetime_time_zone"), "public_rounded", {"UTC", "GMT", "DST", "夏令时"}),
          control("home.datetime.position", vivizMessage("fi_home_position_readout"),
                  vivizMessage("fi_desc_home_datetime_position"), std::nullopt),
          control("home.datetime.rise_set", vivizMessage("fi_home_rise_set"),
                  vivizMessage("fi_desc_home_datetime_rise_set"), std::nullopt,
                  {"sunrise", "sunset", "moonrise", "moonset", "Milky Way Core", "polar day", "polar night", "日出", "日落",
                   "月出", "月落", "银心", "极昼", "极夜"}),
          control("home.datetime.slider", vivizMessage("fi_home_time_slider"),
                  vivizMessage("fi_desc_home_datetime_slider"), std::nullopt)};
}

// Makes a parent entry for each kind of selection, attaches its details if it has some, then
// collects the parents. The ids mirror the nesting: home.selection.camera.lens is a child of
// home.selection.camera, which ends up under home.selection. Nothing here checks that match, so an
// entry moved elsewhere needs its id changed by hand.
std::vector<FeatureCatalogEntry> selectionEntries() {
  FeatureCatalogEntry camera = control("home.selection.camera", cardsMessage("text_camera"),
                                       vivizMessage("fi_desc_home_selection_camera"), "photo_camera_outlined");
  // Assigning replaces the whole child list, so further details belong inside these braces or in a
  // push_back after them.
  camera.children = {
      control("home.selection.camera.coordinates", kCoordinatesLabel,
              vivizMessage("fi_desc_home_selection_camera_coordinates"), "my_location_rounded", kCoordinateKeywords),
      control("home.selection.camera.height", kHeightLabel, vivizMessage("fi_desc_home_selection_camera_height"),
              "height_rounded"),
      control("home.selection.camera.direction", vivizMessage("hmsel_direction"),
              vivizMessage("fi_desc_home_selection_camera_direction"), "explore_rounded"),
      control("home.selection.camera.lens", cardsMessage("text_lens"), vivizMessage("fi_desc_home_selection_camera_lens"),
              "crop_free_rounded"),
      control("home.selection.camera.dof", vivizMessage("hmsel_dof"), vivizMessage("fi_desc_home_selection_camera_dof"),
              "camera_rounded")};

  FeatureCatalogEntry scene =
      control("home.selection.scene", kSceneLabel, vivizMessage("fi_desc_home_selection_scene"), "landscape_outlined");
  // Repeats the camera's coordinates and height with descriptions for the scene, and adds
  // clearance, which the camera lacks.
  scene.children = {
      control("home.selection.scene.coordinates", kCoordinatesLabel,
              vivizMessage("fi_desc_home_selection_scene_coordinates"), "my_location_rounded", kCoordinateKeywords),
      control("home.selection.scene.height", kHeightLabel, vivizMessage("fi_desc_home_selection_scene_height"),
              "height_rounded"),
      control("home.selection.scene.clearance", vivizMessage("text_clearance"),
              vivizMessage("fi_desc_home_selection_scene_clearance"), "show_chart_rounded")};

  FeatureCatalogEntry marker = control("home.selection.marker", vivizMessage("align_type_my_markers"),
                                       vivizMessage("fi_desc_home_selection_marker"), "place_outlined");
  marker.children = {control("home.selection.marker.visibility", vivizMessage("fi_selection_visibility"),
                             vivizMessage("fi_desc_home_selection_marker_visibility"), "visibility_outlined"),
                     control("home.selection.marker.actions", kActionsLabel,
                             vivizMessage("fi_desc_home_selection_marker_actions"), "edit_outlined")};

  // The details of this parent have description keys containing camera; keys are looked up as
  // written and need not follow the id.
  FeatureCatalogEntry point = control("home.selection.point", vivizMessage("hmap_map_center"),
                                      vivizMessage("fi_desc_home_selection_point"), "add_location_outlined");
  point.children = {control("home.selection.point.gps", vivizMessage("hmap_gps_accuracy"),
                            vivizMessage("fi_desc_home_selection_camera_gps"), "my_location_rounded"),
                    control("home.selection.point.distance", cardsMessage("text_distance"),
                            vivizMessage("fi_desc_home_selection_camera_distance"), "straighten_rounded")};

  FeatureCatalogEntry track = control("home.selection.track", vivizMessage("user_data_tracks_menu"),
                                      vivizMessage("fi_desc_home_selection_track"), "timeline_rounded");
  track.children = {control("home.selection.track.actions", kActionsLabel,
                            vivizMessage("fi_desc_home_selection_track_actions"), "content_cut_rounded")};

  // From here the parents are moved, so their children must be attached above. Push order, not
  // declaration order, decides the result: the online markers come between point and track.
  std::vector<FeatureCatalogEntry> selection;
  selection.push_back(std::move(camera));
  selection.push_back(std::move(scene));
  selection.push_back(std::move(marker));
  selection.push_back(std::move(point));
  selection.push_back(control("home.selection.online_marker", vivizMessage("udl_online_markers"),
                              vivizMessage("fi_desc_home_selection_online_marker"), std::nullopt));
  selection.push_back(std::move(track));
  selection.push_back(control("home.selection.aircraft", cardsMessage("text_airplanes"),
                              vivizMessage("fi_desc_home_selection_aircraft"), "flight"));
  return selection;
}

}  // namespace

FeatureCatalogEntry buildHomeSection() {
  FeatureCatalogEntry rail =
      control("home.rail", vivizMessage("fi_home_rail"), vivizMessage("fi_desc_home_rail"), std::nullopt);
  // The returned list is a temporary, so it is moved into the group without copying its entries.
  rail.children = railEntries();
  FeatureCatalogEntry dateTime = control("home.datetime", vivizMessage("fi_home_datetime"),
                                         vivizMessage("fi_desc_home_datetime"), "schedule_rounded");
  dateTime.children = dateTimeEntries();
  FeatureCatalogEntry selection =
      control("home.selection", vivizMessage("fi_home_selection"), vivizMessage("fi_desc_home_selection"), std::nullopt);
  selection.children = selectionEntries();

  // Puts the menu button and the plan title ahead of the groups. Take no pointer to an entry
  // before the tree is finished, as growing the vector and moving entries change their addresses.
  std::vector<FeatureCatalogEntry> children;
  children.push_back(control("home.menu_button", vivizMessage("fi_home_menu_button"),
                             vivizMessage("fi_desc_home_menu_button"), "menu_rounded"));
  children.push_back(control("home.plan_title", vivizMessage("fi_home_plan_title"),
                             vivizMessage("fi_desc_home_plan_title"), std::nullopt));
  children.push_back(std::move(rail));
  children.push_back(std::move(dateTime));
  children.push_back(std::move(selection));
  return {.id = "home",
          .label = vivizMessage("fi_section_home"),
          .description = vivizMessage("fi_desc_section_home"),
          .icon = "map_outlined",
          .children = std::move(children)};
}

}  // namespace orvane::home
