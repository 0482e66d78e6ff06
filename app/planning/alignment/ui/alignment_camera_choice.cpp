// The alignment tab's choice of where the camera stands for "Find dates".
#include <QPointer>

#include "base/date_time.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/camera_spot_sheet.h"
#include "planning/alignment/ui/lookout_sheet.h"
#include "platform/core/async.h"

namespace orvane::planning {

using common::AlignCameraSource;

namespace {

// The subject's height for the spot sheets: the scene pin's, 0 when unset
// or negative.
double subjectHeightOfScene() {
  const std::optional<double>& height = map::sceneHeight().value();
  return height && *height > 0 ? *height : 0.0;
}

}  // namespace

// The camera pin is applied at once and needs no scene pin. The other sources look for a spot from
// which to see the subject, so they stop with a message until a scene pin is set, leaving the
// alignment state untouched.
void AlignmentTab::chooseCameraSource(AlignCameraSource source) {
  if (source == AlignCameraSource::cameraPin) {
    const auto& pin = map::cameraPinLocation().value();
    if (!pin) {
      showMessage(alignText(this, "align_snack_place_camera_pin"));
      return;
    }
    AlignmentState& state = alignmentState();
    state.mode = AlignMode::byCamera;
    state.cameraLabel = alignText(this, "align_source_current_pin").toStdString();
    state.cameraPoint = *pin;
    // The results were found for the earlier camera point and would not match the new one.
    clearAlignmentResults();
    map::homeMapCamera().moveCamera({.target = *pin});
    rebuild();
    return;
  }
  const auto& scene = map::scenePinLocation().value();
  if (!scene) {
    showMessage(alignText(this, "align_snack_drop_scene_pin"));
    return;
  }
  if (source == AlignCameraSource::lookout) {
    setAlignmentMode(AlignMode::byCamera);
    showLookoutSheet(*scene);
    return;
  }
  // The scene point is passed by value, so the coroutine keeps its own copy while the user chooses
  // and does not depend on the pin's live value.
  platform::runDetached(pickCameraSpot(source, *scene));
}

QCoro::Task<> AlignmentTab::pickCameraSpot(AlignCameraSource source, common::GeoPoint scenePoint) {
  // The tab may be destroyed while the choice is open. This pointer then turns null, and it must
  // be checked before any member is used after the await.
  QPointer<AlignmentTab> self(this);
  QCoro::Task<std::optional<common::AlignCameraCandidate>> choosing = chooseAlignmentCameraSpot(
      this, alignmentState().targetLandmarkId, scenePoint, source, subjectHeightOfScene());
  const std::optional<common::AlignCameraCandidate> spot = co_await std::move(choosing);
  // Closing without a spot ends here too, with pin, mode and results as they were.
  if (!self || !spot) co_return;
  // The pin first: a camera set before it would be dropped as the pin moves away.
  map::placeHomeMapPin(common::HomeMapPinKind::camera, spot->point, {.context = this});
  AlignmentState& state = alignmentState();
  state.mode = AlignMode::byCamera;
  state.cameraLabel = spot->title;
  state.cameraPoint = spot->point;
  clearAlignmentResults();
  map::homeMapCamera().moveCamera({.target = spot->point});
  rebuild();
}

LookoutSheet* AlignmentTab::lookoutSheet() const { return lookoutSheet_; }

void AlignmentTab::showLookoutSheet(common::GeoPoint scenePoint) {
  // A lookout sheet still held is dismissed first, so that two are not open for different scene
  // points.
  if (lookoutSheet_) lookoutSheet_->dismiss();
  // The handler captures nothing of the tab, so it does not depend on the tab's lifetime. The time
  // is taken when the exit is reported, not when the sheet opens.
  lookoutSheet_ = openLookoutSheet(this, scenePoint, subjectHeightOfScene(), [](AlignLookoutExit exit) {
    recordAlignmentLookoutExit(exit, base::DateTime::now().microsecondsSinceEpoch());
  });
  rebuild();
}

}  // namespace orvane::planning
