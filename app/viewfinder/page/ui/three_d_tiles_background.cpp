/*
 * Puts a 3D tiles view into the page's scene canvas and keeps it in step with the page and its sky
 * overlay. open() builds the view from configuration(), which reads the page's camera, scene and
 * sky mask afresh, and follow() hands the view a new one. The view reports back through callbacks
 * in that configuration: skyline and sky coverage are stored and repaint the overlay, whose clip
 * function calls skyClip() to turn them into a path, while errors go to the caller's failure
 * function.
 */
#include "viewfinder/page/ui/three_d_tiles_background.h"

#include <QTimer>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/pins/camera_height_state.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/three_d_tiles_camera_sync.h"
#include "viewfinder/page/core/three_d_tiles_sky_clip.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kCesiumIon = "cesium_ion";
// The eye lift the tiles take when the camera height is not a standing eye.
constexpr double kDefaultLiftEye = 1.5;
constexpr double kHighestLiftEye = 3;

}  // namespace

std::unique_ptr<ThreeDTilesBackground> ThreeDTilesBackground::open(ViewfinderPage& page,
                                                                   std::function<void()> onFailure) {
  // Both checks come before anything is made, so a null result leaves the canvas and the overlay's
  // clip as they were.
  if (!viewfinderCameraPoint(page.state().params)) return nullptr;
  const std::optional<map::ThreeDTilesProvider> provider = map::chooseThreeDTilesProvider();
  if (!provider) return nullptr;
  std::unique_ptr<ThreeDTilesBackground> tiles(new ThreeDTilesBackground(page, provider->providerId, provider->key));
  // Set before configuration() runs, which copies it into the view's error callback. Set later,
  // the first configuration would carry an empty function and a failure would go unanswered.
  tiles->onFailure_ = std::move(onFailure);
  QWidget* canvas = page.sceneCanvas();
  tiles->view_ = new user_data::ThreeDTilesView(tiles->configuration(), canvas);
  // Under the overlays that the canvas carries (made later, so above it).
  auto* fill = new QVBoxLayout(canvas);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(tiles->view_);
  tiles->view_->show();
  page.skyOverlay()->setCanvasClip([tiles = tiles.get()](QSizeF size) { return tiles->skyClip(size); });
  return tiles;
}

ThreeDTilesBackground::ThreeDTilesBackground(ViewfinderPage& page, std::string providerId, std::string key)
    : page_(page), providerId_(std::move(providerId)), key_(std::move(key)) {}

ThreeDTilesBackground::~ThreeDTilesBackground() {
  // The clip function holds a bare pointer to this object, so it goes first, even when the canvas
  // has already destroyed the view.
  page_.skyOverlay()->setCanvasClip({});
  if (!view_) return;
  view_->dispose();
  // A report of the view may be what ends it: the view goes when the loop comes back.
  view_->hide();
  view_->deleteLater();
  // A widget takes only one layout, so a later open() on the same canvas could not install its own
  // while this one stayed. Deleting a layout does not delete the widgets in it.
  delete page_.sceneCanvas()->layout();
}

user_data::ThreeDTilesViewConfig ThreeDTilesBackground::configuration() {
  const ViewfinderPageState& state = page_.state();
  const common::GeoPoint place = viewfinderCameraPoint(state.params).value_or(common::GeoPoint{});
  const ViewfinderCameraPose& pose = state.pose;
  // The tiles measure their skyline for the sky mask, while it is on.
  const user_data::ThreeDTilesCamera camera = threeDTilesCameraOf({.yaw = pose.yaw,
                                                                   .pitch = pose.pitch,
                                                                   .fieldOfView = pose.fieldOfView,
                                                                   .fieldOfViewScale = pose.fieldOfViewScale,
                                                                   .skyMaskOn = state.google3dSkyMask},
                                                                  1);
  const double cameraHeight = map::cameraHeight().value();
  user_data::ThreeDTilesViewConfig config;
  config.latitude = place.latitude;
  config.longitude = place.longitude;
  // The scene's eye stands at its ground plus the camera height, above sea level.
  config.height = state.scene ? state.scene->inputs.cameraPose.z : 0;
  // A camera height above 0 and up to 3 is used as it is, so 1.7 stays 1.7, while 0 or 12 gives
  // 1.5.
  config.liftEye = cameraHeight > 0 && cameraHeight <= kHighestLiftEye ? cameraHeight : kDefaultLiftEye;
  config.heading = camera.headingDeg;
  config.pitch = camera.pitchDeg;
  config.verticalFov = camera.fovYDeg;
  if (providerId_ == kCesiumIon) {
    config.ionToken = key_;
  } else {
    config.apiKey = key_;
  }
  config.sunElevation = common::PlanningContext::instance().skyBodyPositions().numbers().sunAltitude;
  config.lighting = user_data::kNeutralThreeDTilesLighting;
  config.frameWidthFraction = camera.frameWidthFraction;
  config.skyline = camera.skylineEnabled;
  QPointer<ViewfinderPage> page(&page_);
  // The view is disposed before this background goes: its reports find it.
  config.onSkyline = [this](std::vector<user_data::SkylinePoint> points) {
    // A report that arrives after the mask was turned off would otherwise bring back what
    // forgetSkyMask() dropped.
    if (!page_.state().google3dSkyMask) return;
    skyline_ = points.empty() ? std::nullopt : std::optional(std::move(points));
    page_.skyOverlay()->update();
  };
  config.onSkyCoverage = [this](user_data::SkyCoverage coverage) {
    if (!page_.state().google3dSkyMask) return;
    coverage_ = std::move(coverage);
    page_.skyOverlay()->update();
  };
  // Captures the page and the function but not this object, because the failure call runs from a
  // later timer, when this background may be gone. With the page as the timer's context, the call
  // is dropped if the page goes first.
  config.onError = [page, failure = onFailure_](const std::string& message) {
    platform::logLine("ridizu[vr]: 3D tiles failed: " + message);
    // Answered once the view's report has run its course.
    if (page && failure) QTimer::singleShot(0, page, failure);
  };
  config.statusBuilder = [](QWidget* parent, const QString&) { return new QWidget(parent); };
  return config;
}

void ThreeDTilesBackground::follow() {
  if (view_) view_->setConfiguration(configuration());
}

std::optional<QPainterPath> ThreeDTilesBackground::skyClip(QSizeF size) const {
  const ViewfinderPageState& state = page_.state();
  if (!state.google3dSkyMask) return std::nullopt;
  const double verticalFov = view_ ? view_->configuration().verticalFov : user_data::ThreeDTilesCamera{}.fovYDeg;
  const TilesSkyClip clip =
      threeDTilesSkyClip(coverage_, skyline_, state.pose.pitch, verticalFov, size.width(), size.height());
  QPainterPath path;
  // The polygon wins when there is one. Without it the rectangles make up the path, and with
  // neither the path is empty, which is not the same as the none returned while the mask is off.
  if (!clip.polygon.empty()) {
    QPolygonF polygon;
    for (const common::PlanePoint& point : clip.polygon) polygon << QPointF(point.x, point.y);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
  }
  for (const common::PlaneRect& rect : clip.rectangles) path.addRect(QRectF(rect.x, rect.y, rect.width, rect.height));
  return path;
}

}  // namespace orvane::viewfinder
