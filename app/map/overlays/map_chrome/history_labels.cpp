#include "map/overlays/map_chrome/history_labels.h"

namespace orvane::map {

std::string_view historyLabelKey(user_data::SceneChangeKind kind) {
  using K = user_data::SceneChangeKind;
  switch (kind) {
    case K::cameraPin: return "hist_lbl_camera_pin";
    case K::scenePin: return "hist_lbl_scene_pin";
    case K::time: return "hist_lbl_time";
    case K::mapMove: return "hist_lbl_map_move";
    case K::zoom: return "hist_lbl_zoom";
    case K::tilt: return "hist_lbl_tilt";
    case K::rotate: return "hist_lbl_rotate";
    case K::focalLength: return "hist_lbl_focal";
    case K::orientation: return "hist_lbl_orientation";
    case K::cameraHeight: return "hist_lbl_camera_height";
    case K::sceneHeight: return "hist_lbl_scene_height";
    case K::aim: return "hist_lbl_aim";
    case K::exposure: return "hist_lbl_exposure";
    case K::scene: return "hist_lbl_scene";
    case K::addMarker: return "hist_lbl_add_marker";
    case K::moveMarker: return "hist_lbl_move_marker";
    case K::deleteMarker: return "hist_lbl_delete_marker";
    case K::editMarker: return "hist_lbl_edit_marker";
    case K::editShot: return "hist_lbl_edit_shot";
    case K::deleteShot: return "hist_lbl_delete_shot";
  }
  return "hist_lbl_scene";
}

}  // namespace orvane::map
