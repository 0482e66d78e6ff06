/*
 * Drives a meteor simulation behind a sky view and draws the trails it returns. Changes of the
 * view, the page's activity, the chosen shower, the simulation mode or the overlay preferences all
 * end in sync(), which starts or stops one ticker. Each tick refreshes the view cone, asks the
 * port for a frame and keeps it in frame_, from which paint() draws later. The cone and the
 * painting share the stored projection, so nothing runs or shows before setView() has been called.
 */
#include "viewfinder/sky/meteor_streak_layer.h"

#include <QLinearGradient>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

namespace {

// Where a sky direction lands on the picture, when the view shows it.
std::optional<QPointF> projectDirection(const ViewProjection& projection, const base::LocalVector& direction) {
  // Far enough out that the eye's offset and the near limit do not matter.
  constexpr double kFar = 1e6;
  // The dot products give the direction's parts along the camera's right, up and forward axes, the
  // frame in which the projection works.
  const CameraPoint point{kFar * direction.dot(projection.right), kFar * direction.dot(projection.up),
                          kFar * direction.dot(projection.forward)};
  if (!isInFrontOfCamera(projection, point)) return std::nullopt;
  const common::PlanePoint p = projectCameraPoint(projection, point);
  return QPointF(p.x, p.y);
}

// 1 while the meteor draws its trail, then down to 0 at its removal.
double fadeOf(const DrawnMeteorStreak& streak) {
  if (streak.age <= streak.duration) return 1;
  // A streak drawn for 1 s with a lifetime of 3 s has 2 s to fade: at age 2 it stands at 1 - 1 / 2
  // = 0.5.
  const double fading = streak.lifetime - streak.duration;
  // A lifetime no longer than the drawing leaves no time to fade, so the streak goes at once and
  // the division below never meets a zero.
  if (fading <= 0) return 0;
  return std::clamp(1 - (streak.age - streak.duration) / fading, 0.0, 1.0);
}

}  // namespace

MeteorStreakLayer::MeteorStreakLayer(std::function<void()> repaint, std::function<void()> onFrame)
    : repaint_(std::move(repaint)), onFrame_(std::move(onFrame)), clock_(&platform::ui::AnimationClock::current()) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  // The callbacks pass no value on: sync() works out the whole condition afresh, so the order in
  // which these three fire does not matter.
  showerListening_ = values.selectedMeteorShower.addListener([this] { sync(); });
  modeListening_ = values.meteorSimMode.addListener([this] { sync(); });
  overlaysListening_ = OverlayPreferences::instance().addListener([this] { sync(); });
}

void MeteorStreakLayer::setView(const ViewProjection& projection) {
  projection_ = projection;
  sync();
}

void MeteorStreakLayer::setActive(bool active) {
  active_ = active;
  sync();
}

void MeteorStreakLayer::sync() {
  // The projection has to be there before the ticker starts, because updateCone() dereferences it.
  // Both branches below also test running(), so a call that changes nothing has no effect.
  const bool active = active_ && projection_ && skyMeteorStreaksPort.filled() && isLiveMeteorOverlayActive();
  if (active && !running()) {
    // Set at each start so that the first tick measures from here and not from the end of an
    // earlier run.
    lastTick_ = clock_->now();
    ticker_ = clock_->addTicker([this] { tick(); });
    if (onFrame_) onFrame_();
  } else if (!active && running()) {
    stop();
  }
}

MeteorStreakLayer::~MeteorStreakLayer() {
  // Unlike stop(), this calls neither repaint_ nor onFrame_, as what they refer to may be going
  // away too.
  if (running()) resetSimulation();
}

void MeteorStreakLayer::resetSimulation() {
  // One frame without a shower puts the simulation back to its start.
  if (skyMeteorStreaksPort.filled() && skyMeteorStreaksPort.get().meteorFrame) {
    skyMeteorStreaksPort.get().meteorFrame(MeteorStreakFrameRequest{});
  }
}

void MeteorStreakLayer::stop() {
  // Removed first, so that running() already answers false when onFrame_ is called at the end.
  ticker_.remove();
  resetSimulation();
  // Read before the frame is cleared: a repaint is needed only when there are streaks to take off
  // the screen.
  const bool hadStreaks = !frame_.streaks.empty();
  frame_ = {};
  if (hadStreaks) repaint_();
  if (onFrame_) onFrame_();
}

void MeteorStreakLayer::updateCone() {
  cone_ = viewfinderViewCone(*projection_);
  const SkyViewConeKey key = skyViewConeKey(cone_, projection_->viewport);
  if (coneKey_ == key) return;
  // Stored before the port is looked at, so a port without openSkyFraction settles on a share of 1
  // until the key changes.
  coneKey_ = key;
  const SkyMeteorStreaksPort& port = skyMeteorStreaksPort.get();
  if (!port.openSkyFraction) {
    visibleShare_ = 1;
    return;
  }
  const ViewProjection& projection = *projection_;
  // The port passes altitude first, whereas fromAzimuthElevation takes azimuth first.
  const auto onScreen = [&projection](double altitude, double azimuth) {
    const std::optional<QPointF> point =
        projectDirection(projection, base::LocalVector::fromAzimuthElevation(azimuth, altitude));
    return point && point->x() >= 0 && point->x() <= projection.viewport.width && point->y() >= 0 &&
           point->y() <= projection.viewport.height;
  };
  // The lower limit gives the simulation a share above zero even when the picture shows none of
  // the cone.
  visibleShare_ = std::clamp(port.openSkyFraction(cone_, onScreen), 0.01, 1.0);
}

void MeteorStreakLayer::tick() {
  // The state is tested again on each tick, so stopping does not depend on a listener having fired
  // first.
  if (!active_ || !projection_ || !isLiveMeteorOverlayActive()) {
    stop();
    return;
  }
  const platform::ui::AnimationClock::Time now = clock_->now();
  const double elapsed = std::chrono::duration<double>(now - lastTick_).count();
  // Moved on before the early return below, so that time without a frame does not pile up into one
  // long step.
  lastTick_ = now;
  updateCone();
  const SkyMeteorStreaksPort& port = skyMeteorStreaksPort.get();
  if (!port.meteorFrame) return;
  frame_ = port.meteorFrame({.mode = resolveMeteorSimMode(),
                             .showerCode = viewfinderSettingValues().selectedMeteorShower.value(),
                             .cone = cone_,
                             .openSky = visibleShare_,
                             .elapsedSeconds = elapsed});
  // frame_ is already replaced here, so a repaint that runs at once draws the new streaks.
  if (frame_.repaint) repaint_();
  if (onFrame_) onFrame_();
}

void MeteorStreakLayer::paint(QPainter& painter) const {
  if (projection_ && !frame_.streaks.empty()) paintMeteorStreaks(painter, *projection_, frame_.streaks);
}

void paintMeteorStreaks(QPainter& painter, const ViewProjection& projection,
                        const std::vector<DrawnMeteorStreak>& streaks) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  for (const DrawnMeteorStreak& streak : streaks) {
    // The brightness weight of the simulation: 0 at magnitude 3.5, 1 at −4.
    const double weight = std::clamp((3.5 - streak.magnitude) / 7.5, 0.0, 1.0);
    // At magnitude -0.25 the weight is 3.75 / 7.5 = 0.5: before fading, the opacity is 0.675 and
    // the trail is 1.85 px wide. This is also the faintest magnitude that gets a glow, 3.5 times
    // as wide at 0.3 of the opacity.
    const double opacity = fadeOf(streak) * (0.35 + 0.65 * weight);
    if (opacity <= 0 || streak.path.size() < 2) continue;
    const double width = 0.7 + 2.3 * weight;
    // The visible runs of the path; a run leaves the picture where the view
    // does not show the sky.
    std::vector<QPolygonF> runs(1);
    for (const base::LocalVector& direction : streak.path) {
      if (const auto point = projectDirection(projection, direction)) {
        runs.back() << *point;
      } else if (!runs.back().isEmpty()) {
        // A new run opens only after one with points, so several hidden directions in a row add a
        // single empty run.
        runs.emplace_back();
      }
    }
    const QPointF tail = runs.front().isEmpty() ? QPointF() : runs.front().first();
    const QPointF head = runs.back().isEmpty() ? tail : runs.back().last();
    for (int pass = 0; pass < 2; ++pass) {
      // A soft glow under the bright ones, then the trail itself.
      const bool glow = pass == 0;
      if (glow && weight < 0.5) continue;
      QColor colour = glow ? QColor(190, 220, 255) : QColor(255, 251, 238);
      const double peak = std::clamp(opacity * (glow ? 0.3 : 1.0), 0.0, 1.0);
      // The head, the trail's far end from the radiant, is the brightest.
      QLinearGradient gradient(tail, head);
      colour.setAlphaF(peak * 0.25);
      gradient.setColorAt(0, colour);
      colour.setAlphaF(peak);
      gradient.setColorAt(1, colour);
      QPen pen(QBrush(gradient), glow ? width * 3.5 : width);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      for (const QPolygonF& run : runs) {
        // A run of one point has no length to draw.
        if (run.size() >= 2) painter.drawPolyline(run);
      }
    }
  }
  painter.restore();
}

}  // namespace orvane::viewfinder
