/*
 * Lends a viewfinder page's own capture steps to the one shared capture controller. Showing the
 * page fills the controller's slots with closures over it and records it as the owner; hiding it
 * empties them, but only while it is still the owner. The closures read the pose, frame and
 * position when they are called, so a picture gets the values of that moment. Taking a picture
 * registers the page again first, and the page must uninstall its hooks before it goes.
 */
#include "viewfinder/page/ui/viewfinder_capture_hooks.h"

#include <QEvent>
#include <QPointer>

#include <cmath>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/photo/viewfinder_photo_exif.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "viewfinder/capture/capture_caption.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/panorama/street_view_pane.h"

namespace orvane::viewfinder {
namespace {

// The page whose steps the controller holds; compared, never followed.
const ViewfinderPage*& hooksOwner() {
  // One owner for all pages, null while no page's steps are registered.
  static const ViewfinderPage* owner = nullptr;
  return owner;
}

void clearOwnHooks(const ViewfinderPage& page) {
  // With page A shown and then page B, the owner is B; when A hides afterwards it must not wipe
  // B's steps.
  if (hooksOwner() != &page) return;
  VrCaptureController::instance().clearSlots();
  hooksOwner() = nullptr;
}

// Registers the page's steps when it is shown, releases them when it is
// hidden.
class CaptureHooksFollower : public QObject {
 public:
  explicit CaptureHooksFollower(ViewfinderPage& page) : QObject(&page), page_(&page) {
    setObjectName(QStringLiteral("viewfinderCaptureHooks"));
    page.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_) {
      if (event->type() == QEvent::Show) registerCaptureHooks(*page_);
      if (event->type() == QEvent::Hide) releaseAfterHide();
    }
    // The page still has to handle its own show and hide events, so the filter lets them through.
    return false;
  }

 private:
  // The steps go at once; the page's own record of them waits for the loop:
  // the hide may come from a window being destroyed, whose widgets must not
  // be laid out again under it.
  void releaseAfterHide() {
    clearOwnHooks(*page_);
    // With the page as context, Qt drops the queued call if the page is destroyed before the loop
    // gets to it.
    QMetaObject::invokeMethod(
        page_,
        [page = page_] {
          // The page may have been shown again in the meantime, and its new registration must then
          // stand.
          if (!page->isVisible()) releaseCaptureHooks(*page);
        },
        Qt::QueuedConnection);
  }

  ViewfinderPage* page_;
};

ViewfinderViewSettings viewSettingsOf(const ViewfinderPage& page) {
  const ViewfinderCameraPose& pose = page.state().pose;
  const double frameWidth = frameWidthMm(page.frameInputs());
  // The horizontal angle whose focal length over the frame's width is the
  // page's lens.
  const double focal = viewFocalLengthMm(pose.projection, pose.fieldOfView, frameWidth);
  // The angle is worked back from the focal length in radians: a 36 mm frame width with an 18 mm
  // focal length gives 2 * atan(1), which is 90 degrees.
  return {.azimuth = pose.yaw,
          .altitude = pose.pitch,
          .fieldOfView = 2 * std::atan(frameWidth / (2 * focal)),
          .projection = pose.projection};
}

std::optional<double> cameraElevation(const ViewfinderPage& page) {
  // The height comes from the scene's inputs, so there is none until the page has a scene.
  if (!page.state().scene) return std::nullopt;
  return page.state().scene->inputs.cameraPose.z;
}

std::optional<common::GeoPoint> capturePosition(const ViewfinderPage& page) {
  std::optional<common::GeoPoint> streetView;
  // The street view position is given only while a street view pane exists; the page's own camera
  // position is handed over in either case.
  if (page.streetView() != nullptr) streetView = viewfinderCameraPoint(page.state().params);
  return captionLocation({.streetViewPosition = streetView,
                          .sharedCameraLocation = map::cameraPinLocation().value(),
                          .pageCameraPosition = viewfinderCameraPoint(page.state().params)});
}

}  // namespace

QRect pageCaptureRegion(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const ViewfinderFrameInputs frame = page.frameInputs();
  const FrameBodySides body = cameraBodyOrFullFrame(frame.cameraBody);
  // Worked out before the region, which takes it as an input; it may be absent.
  const std::optional<common::PlaneRect> simulated = simulatedFrameRect(
      {.viewWidth = double(page.width()),
       .viewHeight = double(page.height()),
       .rectilinear = state.pose.projection == ViewfinderProjection::rectilinear,
       .pictureOrCameraBackground = state.background == ViewfinderBackground::picture ||
                                    state.background == ViewfinderBackground::camera,
       .aerialOn = state.aerialMode,
       .bodyLongSideMm = bodyLongSideMm(body),
       .bodyShortSideMm = bodyShortSideMm(body),
       .portrait = framePortraitRule(frame)});
  // The composition has no aspect ratio of its own among the overlay
  // settings: the frame is cut by nothing.
  const common::PlaneRect region = captureRegion({.viewWidth = double(page.width()),
                                                  .viewHeight = double(page.height()),
                                                  .fullscreen = state.fullscreen,
                                                  .aerialOn = state.aerialMode,
                                                  .dronePresetFrame = usesDronePresetFrame(
                                                      state.aerialMode, selectedDronePresetId().value()),
                                                  .compositionAspect = std::nullopt,
                                                  .simulatedFrame = simulated});
  // Position and size are rounded separately to whole pixels, halves away from zero: x 10.5 with
  // width 99.4 becomes 11 and 99.
  return QRect(int(std::lround(region.x)), int(std::lround(region.y)), int(std::lround(region.width)),
               int(std::lround(region.height)));
}

void registerCaptureHooks(ViewfinderPage& pageRef) {
  // The controller is a single instance that can outlive the page, so each closure holding the
  // page has a guarded pointer and returns an empty result once the page is gone.
  const QPointer<ViewfinderPage> page(&pageRef);
  VrCaptureController& controller = VrCaptureController::instance();
  controller.directCapture = [page]() -> QCoro::Task<std::optional<QByteArray>> {
    if (!page) co_return std::nullopt;
    co_return renderViewPicture(page, pageCaptureRegion(*page));
  };
  controller.caption = [page](const QWidget* view) {
    // The sky and texts come from the view handed in, while the pose, height, position and frame
    // width come from the page.
    if (!page) return common::PhotoCaption{};
    return captionBandLines(buildCaptureCaption(captureCaptionContextOf(view), viewSettingsOf(*page),
                                                cameraElevation(*page), capturePosition(*page),
                                                frameWidthMm(page->frameInputs())));
  };
  // The desktop never turns the view.
  controller.turns = [] { return 0; };
  controller.metadata = [page](const QWidget* view) -> std::optional<common::PhotoExifInfo> {
    if (!page) return std::nullopt;
    const CaptureCaptionContext context = captureCaptionContextOf(view);
    // Without a sky there is no metadata at all, whereas a missing position below only leaves the
    // point empty.
    if (!context.sky) return std::nullopt;
    const ViewfinderViewSettings settings = viewSettingsOf(*page);
    const std::optional<common::GeoPoint> position = capturePosition(*page);
    std::optional<common::CapturePoint> point;
    if (position) point = common::CapturePoint{position->latitude, position->longitude};
    const std::string credit = l10n::viviz::Messages(*common::appMessagesOf(view)).labelCaptureCredit();
    return common::viewfinderPhotoExifInfo(
        {.azimuthRadians = settings.azimuth,
         .pitchRadians = settings.altitude,
         .rectilinear = settings.projection == ViewfinderProjection::rectilinear,
         .horizontalFovRadians = settings.fieldOfView},
        *context.sky, credit, cameraElevation(*page), point, frameWidthMm(page->frameInputs()),
        context.toDisplayZone);
  };
  // The controller is shared, so the slots this page does not use are reset as well; a step left
  // there by another user would otherwise stay beside this page's.
  controller.directPostProcess = {};
  controller.compositor = {};
  controller.markDirectCaptures = false;
  hooksOwner() = &pageRef;
  pageRef.update([](ViewfinderPageState& state) { state.captureHooksRegistered = true; });
}

void releaseCaptureHooks(ViewfinderPage& page) {
  clearOwnHooks(page);
  // After a hide the slots are already released and only this record is left; the test spares the
  // page an update when there is nothing to change.
  if (page.state().captureHooksRegistered) {
    page.update([](ViewfinderPageState& state) { state.captureHooksRegistered = false; });
  }
}

QCoro::Task<> capturePagePicture(ViewfinderPage& pageRef) {
  const QPointer<ViewfinderPage> page(&pageRef);
  if (pageRef.state().skySearchOpen && pageRef.isVisible()) {
    pageRef.update([](ViewfinderPageState& state) { state.skySearchOpen = false; });
  }
  // Another page shown later may hold the slots by now, so this page takes them back just before
  // the picture.
  registerCaptureHooks(pageRef);
  co_await VrCaptureController::instance().capturePicture(page);
}

void installCaptureHooks(ViewfinderPage& page) {
  new CaptureHooksFollower(page);
  // The follower reacts only to show events from now on, so a page that is already visible has to
  // be registered here.
  if (page.isVisible()) registerCaptureHooks(page);
}

void uninstallCaptureHooks(ViewfinderPage& page) {
  // The follower goes first, so that a hide during the page's teardown no longer reaches it. The
  // slots are then cleared without the page update that releaseCaptureHooks could make.
  delete page.findChild<CaptureHooksFollower*>(QStringLiteral("viewfinderCaptureHooks"), Qt::FindDirectChildrenOnly);
  clearOwnHooks(page);
}

}  // namespace orvane::viewfinder
