/*
 * Answers a tap on the lens readout and carries the chosen focal length or projection into the
 * page's pose and on to the app. The lens sheet's callbacks call applyLensFocalMm and
 * applyViewProjection; both change the pose inside page.update and then call syncLensToApp, which
 * saves and publishes what lensSyncOf decides. In panorama mode the focal popup sets the app's
 * focal length directly instead. The page's lensSheetOpen flag keeps a second tap from opening
 * another popup or lens sheet.
 */
#include "viewfinder/page/ui/viewfinder_lens_actions.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/focal_length_popup.h"
#include "map/pins/camera_pin_setters.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"
#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/core/viewport_look.h"
#include "viewfinder/page/ui/lens_readout_flash.h"
#include "viewfinder/page/ui/panorama_floating_panels.h"
#include "viewfinder/page/ui/three_d_tiles_background.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/ports.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

QCoro::Task<> onLensReadoutTap(ViewfinderPage& page) {
  if (page.state().panoramaMode) {
    // The order of the tests matters: the port must be filled before get() is used, and
    // fisheyeLens must be set before it is called.
    if (viewfinderPanoramaPort.filled() && viewfinderPanoramaPort.get().fisheyeLens &&
        viewfinderPanoramaPort.get().fisheyeLens()) {
      co_await openPanoramaSettingsSheet(page);
      co_return;
    }
    if (page.state().lensSheetOpen) co_return;
    // The page can be destroyed while the coroutine waits. The QPointer is null then, and the code
    // after the wait leaves the page alone.
    QPointer<ViewfinderPage> target(&page);
    // Raised before the wait, so a tap that arrives while the popup is open returns at the check
    // above.
    page.update([](ViewfinderPageState& s) { s.lensSheetOpen = true; });
    try {
      co_await common::showFocalLengthPopup(&page, common::lensFocalLengthMm().value(), [](double mm) {
        if (std::isfinite(mm) && mm > 0) common::setFocalLengthMm(mm);
      });
    } catch (const std::logic_error& error) {
      // No picker or overlay host above the page (it is not in the app's window).
      platform::logLine(std::string("ridizu[vr]: focal popup not shown: ") + error.what());
    }
    // Also reached after the catch, so a popup that could not be shown does not leave the readout
    // blocked.
    if (target) target->update([](ViewfinderPageState& s) { s.lensSheetOpen = false; });
    co_return;
  }
  if (page.state().lensSheetOpen) co_return;
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(&page);
  // Without a localization scope no sheet opens. The flag is not raised yet, so there is nothing
  // to undo.
  if (texts == nullptr) co_return;
  const ViewfinderPageState& state = page.state();
  const ViewfinderFrameInputs frame = page.frameInputs();
  const double side = frameWidthMm(frame);
  const bool rectilinear = state.pose.projection == ViewfinderProjection::rectilinear;
  // Only for a rectilinear view is the focal length worked out from the field of view; for the
  // other projections the sheet starts from the app's stored value.
  const double focal =
      rectilinear ? frameFocalLengthMm(side, state.pose.fieldOfView) : map::homeMapCameraState().cameraFocalMm.value();
  // `side` spans the view's height; the frame's other side spans its width.
  const FrameBodySides body = cameraBodyOrFullFrame(frame.cameraBody);
  // Dividing the area by one side gives the other without asking how the camera is held: for a 36
  // × 24 body, a side of 24 gives 36 and a side of 36 gives 24.
  const double across = body.widthMm * body.heightMm / side;
  QPointer<ViewfinderPage> target(&page);
  page.update([](ViewfinderPageState& s) { s.lensSheetOpen = true; });
  co_await openViewfinderLensSheet(&page, {.focalLengthMm = focal,
                                           .fisheye = !rectilinear,
                                           .sensorHeightMm = side,
                                           .sensorWidthMm = across,
                                           .onFocalLength =
                                               [target](double mm) {
                                                 // The callbacks hold the QPointer and not a
                                                 // reference, so a call after the page is gone does
                                                 // nothing.
                                                 if (target) applyLensFocalMm(*target, mm);
                                               },
                                           .onProjection = [target](bool chosen) {
                                             if (target) {
                                               applyViewProjection(*target, chosen ? ViewfinderProjection::fisheye
                                                                                   : ViewfinderProjection::rectilinear);
                                             }
                                           }});
  if (target) target->update([](ViewfinderPageState& s) { s.lensSheetOpen = false; });
}

void applyLensFocalMm(ViewfinderPage& page, double focalMm) {
  // A rejected value returns before anything is touched, so a running aim animation goes on.
  if (!std::isfinite(focalMm) || focalMm <= 0) return;
  stopAimAnimation(page);
  // The tiles' sky outline was measured for the old lens: they measure it again.
  if (ThreeDTilesBackground* tiles = page.threeDTiles()) tiles->forgetSkyMask();
  const ViewfinderFrameInputs frame = page.frameInputs();
  page.update([&](ViewfinderPageState& state) {
    // The pose keeps a field of view and no focal length. If the clamp limits it, the next sheet
    // shows the focal length that fits the limited view, not the one asked for.
    state.pose.fieldOfView =
        clampFieldOfView(frameFieldOfView(frameWidthMm(frame), focalMm), frame, state.pose.projection);
  });
  if (page.state().fullscreen) flashLensReadout(page);
  syncLensToApp(page, false);
}

void applyViewProjection(ViewfinderPage& page, ViewfinderProjection projection) {
  const ViewfinderPageState& before = page.state();
  const ViewfinderProjection old = before.pose.projection;
  // These flags are worked out before the update, because it overwrites the projection they
  // compare with. In panorama and aerial mode the pose keeps its own direction.
  const bool restoreDirection = old == ViewfinderProjection::fisheye && !before.panoramaMode && !before.aerialMode &&
                                projection == ViewfinderProjection::rectilinear;
  const bool enteringFisheye = projection == ViewfinderProjection::fisheye && old != ViewfinderProjection::fisheye;
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  const ViewfinderFrameInputs frame = page.frameInputs();
  page.update([&](ViewfinderPageState& state) {
    ViewfinderCameraPose& pose = state.pose;
    if (restoreDirection) {
      // The app keeps degrees and the pose radians: 90 / 57.296 is about 1.571.
      pose.yaw = camera.cameraDirectionDeg.value() / kDegrees;
      pose.pitch = camera.cameraPitchDeg.value() / kDegrees;
    }
    // The field of view is rebuilt from the app's focal length, since the old one belonged to
    // another projection. Choosing rectilinear again keeps the current zoom.
    if (projection == ViewfinderProjection::rectilinear && projection != old) {
      pose.fieldOfView = frameFieldOfView(frameWidthMm(frame), camera.cameraFocalMm.value());
    }
    if (projection == ViewfinderProjection::sphere360) pose.fieldOfView = std::numbers::pi;
    pose.projection = projection;
    // Fisheye opens at its widest, but only on entering; choosing it again keeps the zoom.
    if (enteringFisheye) pose.fieldOfView = maxFieldOfView(projection, frame.viewport);
    // Comes after the branches, so whichever value they chose is held to the new projection's
    // limits.
    pose.fieldOfView = clampFieldOfView(pose.fieldOfView, frame, projection);
    // The lower limit depends on the projection, so a pitch that was in range before may have to
    // be raised here even if no branch changed it.
    pose.pitch = std::clamp(pose.pitch, minimumPitch(state.aerialMode, projection), std::numbers::pi / 2);
  });
  syncLensToApp(page, true);
}

void syncLensToApp(ViewfinderPage& page, bool projectionChosen) {
  const ViewfinderPageState& state = page.state();
  const LensSync sync = lensSyncOf({.pose = state.pose,
                                    .frameWidthMm = frameWidthMm(page.frameInputs()),
                                    .projectionChosen = projectionChosen,
                                    .skyOnly = state.skyOnly(),
                                    .panoramaRenderRunning = false,
                                    .panoramaMode = state.panoramaMode,
                                    .aerialMode = state.aerialMode});
  // Saving and publishing are decided separately; either result may be empty.
  if (sync.save) {
    saveViewfinderView({.projection = sync.save->projection,
                        .projectionChanged = sync.save->projectionChosen,
                        .fovY = sync.save->fieldOfView,
                        .yaw = sync.save->yaw,
                        .pitch = sync.save->pitch,
                        .frameWidthMm = sync.save->frameWidthMm});
  }
  if (sync.publish) {
    map::setCameraDirectionDeg(sync.publish->directionDeg);
    setHomeMapCameraPitch(sync.publish->pitchDeg);
    // The focal length is optional on its own: without it the app keeps its old value, which
    // applyViewProjection reads on the way back to rectilinear.
    if (sync.publish->focalLengthMm) map::setCameraFocalMm(*sync.publish->focalLengthMm);
  }
}

}  // namespace orvane::viewfinder
