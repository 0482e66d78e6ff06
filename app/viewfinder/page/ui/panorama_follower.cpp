/*
 * Keeps the page's pose and a panorama behind it in step, in both directions. Poses the panorama
 * reports go into the page's state; drags and pinches change that state first and are then sent to
 * the panorama as scripts. Two single-shot timers hold work back: one stores the lens once the
 * pose has been quiet for a while, the other keeps a street view tap until it is clear that the
 * panorama did not walk. The page's mounted flag is checked before its state is changed.
 */
#include "viewfinder/page/ui/panorama_follower.h"

#include <numbers>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"
#include "viewfinder/page/core/street_view_pose.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/panorama/panorama_page_handle.h"

namespace orvane::viewfinder {

namespace {

// The page's state holds yaw and pitch in radians and the scripts take degrees: 0.5 becomes about
// 28.6.
constexpr double kDegrees = 180 / std::numbers::pi;

ViewportSize viewportOf(const ViewfinderPageState& state) {
  return {double(state.viewportWidth), double(state.viewportHeight)};
}

}  // namespace

PanoramaFollower::PanoramaFollower(ViewfinderPage& page, bool streetView)
    : QObject(&page), page_(page), streetView_(streetView) {
  poseTimer_.setSingleShot(true);
  poseTimer_.setInterval(kPoseStoreDelayMs);
  connect(&poseTimer_, &QTimer::timeout, this, [this] { syncLensToApp(page_, false); });
  tapTimer_.setSingleShot(true);
  tapTimer_.setInterval(kTapDelayMs);
  connect(&tapTimer_, &QTimer::timeout, this, [this] {
    // Taken out first: resolving the tap may end this background.
    std::function<void(QPointF)> resolve = std::move(resolveTap_);
    // A moved-from std::function may still hold something, so it is emptied explicitly. After the
    // call below nothing of this object is touched any more.
    resolveTap_ = nullptr;
    if (page_.state().mounted && resolve) resolve(tapAt_);
  });
}

void PanoramaFollower::onPose(double heading, double pitch, double zoom) {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted) return;
  const PanoramaPose pose = panoramaPoseOf({.heading = heading,
                                            .pitch = pitch,
                                            .zoom = zoom,
                                            .streetView = streetView_,
                                            .fieldOfViewScale = state.pose.fieldOfViewScale,
                                            .viewport = viewportOf(state),
                                            .frameWidthMm = frameWidthMm(page_.frameInputs())});
  // The street view may not show more than the viewfinder's widest view.
  if (pose.answeredZoom) setPov(heading, pitch, pose.answeredZoom);
  page_.update([&](ViewfinderPageState& next) {
    next.pose.yaw = pose.yaw;
    next.pose.pitch = pose.pitch;
    next.pose.fieldOfView = pose.fieldOfView;
  });
  // Each pose starts the wait over: poses at 0, 100 and 300 ms lead to a single store at about 700
  // ms.
  poseTimer_.start();
}

// For a tap at 0 ms, a walk reported at 180 ms drops it; one reported at 300 ms comes too late, as
// the tap was resolved at 250 ms.
void PanoramaFollower::onPlace() {
  // The tap walked the panorama: it was no tap on the viewfinder.
  tapTimer_.stop();
  resolveTap_ = nullptr;
}

// The field of view at the start goes with the gesture's scale into every update, while yaw and
// pitch move on from the current pose by each delta.
void PanoramaFollower::onScaleStart() { pinchStartFov_ = page_.state().pose.fieldOfView; }

void PanoramaFollower::onScaleUpdate(const ScaleUpdateDetails& details) {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted) return;
  // The desktop page is never turned: the movement is the view's already.
  const PanoramaGestureResult moved = panoramaGesturePose({.yaw = state.pose.yaw,
                                                           .pitch = state.pose.pitch,
                                                           .fieldOfView = state.pose.fieldOfView,
                                                           .pinchStartFov = pinchStartFov_,
                                                           .dx = details.focalPointDelta.x,
                                                           .dy = details.focalPointDelta.y,
                                                           .scale = details.scale,
                                                           .fieldOfViewScale = state.pose.fieldOfViewScale,
                                                           .viewport = viewportOf(state),
                                                           .frameWidthMm = frameWidthMm(page_.frameInputs())});
  page_.update([&](ViewfinderPageState& next) {
    next.pose.yaw = moved.yaw;
    next.pose.pitch = moved.pitch;
    next.pose.fieldOfView = moved.fieldOfView;
  });
  setPov(moved.yaw * kDegrees, moved.pitch * kDegrees, moved.zoom);
  poseTimer_.start();
}

void PanoramaFollower::onScaleEnd() {
  if (page_.state().mounted) syncLensToApp(page_, false);
}

// There is one waiting tap at most: a second one within the delay replaces the first, which is
// then never resolved, and starts the wait over. Without an open bridge the script is skipped, but
// the tap still resolves after the delay.
void PanoramaFollower::onTap(QPointF at, std::function<void(QPointF)> resolve) {
  if (!page_.state().mounted) return;
  if (!streetView_) return resolve(at);
  runScript(streetViewTapScript(at.x(), at.y()));
  tapAt_ = at;
  resolveTap_ = std::move(resolve);
  tapTimer_.start();
}

void PanoramaFollower::setPov(double heading, double pitch, std::optional<double> zoom) {
  runScript(streetViewPovScript(heading, pitch, zoom));
}

void PanoramaFollower::runScript(const std::string& script) {
  if (!bridge_ || bridge_->closed()) return;
  // The bridge and the text are parameters, not captures: the closure dies when this function
  // returns, while parameters live in the coroutine's own frame until the script has finished.
  auto run = [](std::shared_ptr<PanoramaPageHandle> bridge, QString text) -> QCoro::Task<> {
    try {
      co_await bridge->runScript(std::move(text));
    } catch (const platform::web::WebPageError& error) {
      // The page went away meanwhile; its pane reports that itself.
      platform::logLine(std::string("[viewfinder] panorama script not run: ") + error.what());
    }
  };
  platform::runDetached(run(bridge_, QString::fromStdString(script)));
}

}  // namespace orvane::viewfinder
