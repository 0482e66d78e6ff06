/*
 * Connects the history to the user's view: it names a step by its message key, builds the snapshot
 * of the live scene, and runs an undo or redo with a short message after it. The message is put
 * together from two lookups, first the label of the step's kind and then the sentence around it.
 */
#include "user_data/scene_history/scene_history_actions.h"

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "user_data/plans/plan_json.h"

namespace orvane::user_data {

std::string_view sceneChangeLabelKey(SceneChangeKind kind) {
  using K = SceneChangeKind;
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
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "hist_lbl_scene";
}

SceneSnapshot currentSceneSnapshot() {
  const PlanRecord record = newPlanRecord("history");
  return nlohmann::json(buildPlanJson(record, record.title));
}

QCoro::Task<> undoOrRedoWithMessage(QWidget* context, bool undo, SceneHistory& history) {
  // Becomes null if the widget is destroyed during the wait below.
  const QPointer<QWidget> view(context);
  const std::optional<SceneChangeKind> kind = co_await (undo ? history.undo() : history.redo());
  // The step may have been taken even when the view is gone; just the message is dropped then.
  if (!kind || view == nullptr) co_return;
  const QString label = common::viewMessage(view, sceneChangeLabelKey(*kind));
  // For an undone zoom step, the text of hist_lbl_zoom fills the label argument of hist_undone.
  const QString text = common::viewMessage(view, undo ? "hist_undone" : "hist_redone",
                                           {{"label", common::MessageArgument(label.toStdString())}});
  common::showSnackMessage(view, text, std::nullopt, std::chrono::milliseconds(1200));
}

}  // namespace orvane::user_data
