/*
 * Draws the outlines of the planned shots over the live scene. Page rebuilds call follow(), which
 * shows or hides the widget by the page's state and asks for a repaint. paintEvent then reads the
 * plan and the pose anew, builds a lens from the pose and the widget's size, and projects each
 * outline point from sky to screen. The widget keeps no drawing data between paints, and it takes
 * its size from its parent through an event filter.
 */
#include "viewfinder/page/ui/panorama_shot_painter.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/ui/theme.h"
#include "viewfinder/overlays/core/lens_projection_state.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

bool framesShown(const ViewfinderPageState& state) {
  return state.panoramaMode && !state.panorama.resultShown && !state.panorama.rendering;
}

// The pose holds the vertical field of view; the horizontal one follows from the aspect ratio. A
// rectilinear view scales the tangent of the half angle, other projections the angle itself: 90
// degrees on a view twice as wide as high give about 127 or 180 degrees. Every projection but the
// rectilinear one is treated as an equidistant fisheye.
LensProjectionState lensOf(const ViewfinderCameraPose& pose, QSizeF size) {
  const double vertical = pose.fieldOfView * kDegrees;
  const bool rectilinear = pose.projection == ViewfinderProjection::rectilinear;
  const double horizontal =
      rectilinear ? 2 * std::atan(std::tan(pose.fieldOfView / 2) * size.width() / size.height()) * kDegrees
                  : vertical * size.width() / size.height();
  return buildLensProjection(
      {.roll = pose.roll * kDegrees,
       .fieldOfView = vertical,
       .lensProfile = {.valid = true,
                       .projection = rectilinear ? LensProjection::rectilinear : LensProjection::fisheyeEquidistant},
       .carried = {}},
      {horizontal, vertical}, pose.yaw * kDegrees, pose.pitch * kDegrees);
}

}  // namespace

PanoramaShotPainter::PanoramaShotPainter(ViewfinderPage& page, QWidget* parent) : QWidget(parent), page_(&page) {
  setObjectName(QStringLiteral("panoramaShotFrames"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  if (parent != nullptr) {
    // No layout manages this widget, so it watches its parent to keep covering it.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  hide();
}

bool PanoramaShotPainter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void PanoramaShotPainter::follow() {
  const bool shown = page_ && framesShown(page_->state());
  if (shown != isVisible()) setVisible(shown);
  if (shown) {
    // Raised on every refresh, as siblings added since may lie above it.
    raise();
    update();
  }
}

void PanoramaShotPainter::paintEvent(QPaintEvent*) {
  if (!page_ || width() <= 0 || height() <= 0) return;
  const ViewfinderPageState& state = page_->state();
  const PanoramaPlanView plan = currentPanoramaPlan();
  const LensProjectionState lens = lensOf(state.pose, size());
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The stored selection may come from a plan with more shots, so it is clamped to the present
  // count before it is compared.
  const int selected = clampedShotNumber(state.panorama.selectedShot, plan.shotCount());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A point that does not project lifts the pen, so no line is drawn across the gap. If the fourth
  // of six points is missing, points 1 to 3 and 5 to 6 become separate lines.
  const auto drawShot = [&](const PanoramaPlanShot& shot, bool chosen) {
    QPainterPath path;
    bool drawing = false;
    for (const std::array<double, 2>& point : shot.outline) {
      const std::optional<common::PlanePoint> at = projectSkyToScreen(lens, width(), height(), point[0], point[1]);
      if (!at) {
        drawing = false;
        continue;
      }
      if (drawing) {
        path.lineTo(at->x, at->y);
      } else {
        path.moveTo(at->x, at->y);
        drawing = true;
      }
    }
    // drawing is still true here only when the last point was projected; otherwise there is
    // nothing to join to the first.
    if (drawing && !shot.outline.empty()) {
      // Close the ring when its first point is on screen too.
      const std::array<double, 2>& first = shot.outline.front();
      if (const auto at = projectSkyToScreen(lens, width(), height(), first[0], first[1])) path.lineTo(at->x, at->y);
    }
    QColor colour = chosen ? theme.colors().accent : QColor(255, 255, 255, 150);
    painter.setPen(QPen(colour, chosen ? 2.5 : 1.2));
    painter.drawPath(path);
  };
  // Points into the local plan, which lives until the end of the paint.
  const PanoramaPlanShot* chosen = nullptr;
  for (const PanoramaPlanRow& row : plan.rows) {
    for (const PanoramaPlanShot& shot : row.shots) {
      if (shot.number == selected) {
        chosen = &shot;
        continue;
      }
      drawShot(shot, false);
    }
  }
  // The selected frame on top of its neighbours.
  if (chosen != nullptr) drawShot(*chosen, true);
}

// The frames are children of the scene canvas, not of the page's overlays, so a separate widget
// carries the refresh callback.
void installPanoramaShotPainter(ViewfinderPage& page) {
  auto* frames = new PanoramaShotPainter(page, page.sceneCanvas());
  QPointer<PanoramaShotPainter> held(frames);
  // A zero-size holder keeps the frames in the page's rebuild followers.
  auto* follower = new QWidget;
  follower->setObjectName(QStringLiteral("panoramaShotFramesFollower"));
  follower->setAttribute(Qt::WA_TransparentForMouseEvents);
  follower->resize(0, 0);
  page.addOverlay(follower, [held] {
    if (held) held->follow();
  });
}

}  // namespace orvane::viewfinder
