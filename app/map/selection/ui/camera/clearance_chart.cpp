/*
 * Draws a clearance profile and turns pointer positions into sample indexes. The chart does not
 * change its own selection: a press or drag reports an index through onSelect_, and the owner
 * answers with setContent(), which repaints. Painting and hit testing both use
 * sightLineProfileOf(), so they work on the same geometry.
 */
#include "map/selection/ui/camera/clearance_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"

namespace orvane::map {

SightLineProfile sightLineProfileOf(const ClearanceProfile& profile) {
  SightLineProfile out;
  out.points.reserve(profile.samples.size());
  for (const ProfileSample& sample : profile.samples) out.points.push_back({sample.along, sample.elevation});
  out.totalDistance = profile.distance;
  out.cameraElevation = profile.eyeElevation;
  out.sceneElevation = profile.sceneTopElevation;
  return out;
}

ClearanceChart::ClearanceChart(ClearanceProfile profile, std::function<void(std::size_t)> onSelect,
                               std::optional<std::size_t> selectedIndex, QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), onSelect_(std::move(onSelect)), selectedIndex_(selectedIndex) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::CrossCursor);
  platform::ui::Theme::repaintOnChange(this);
}

SightLineProfilePainter ClearanceChart::painter() const {
  const auto messages = common::appMessagesOf(this);
  return {sightLineProfileOf(profile_), QString::fromStdString(messages->message("hmsel_camera_height")),
          QString::fromStdString(messages->message("hmsel_scene_height")), selectedIndex_};
}

void ClearanceChart::setContent(ClearanceProfile profile, std::optional<std::size_t> selectedIndex) {
  // Compared before the assignments, because the argument is moved from in the next line.
  const bool changed = !(profile == profile_) || selectedIndex != selectedIndex_;
  profile_ = std::move(profile);
  selectedIndex_ = selectedIndex;
  if (changed) update();
}

std::size_t ClearanceChart::sampleAt(double x) const {
  const SightLinePlot plot = sightLinePlot(sightLineProfileOf(profile_), width(), height());
  const double span = plot.right - plot.left;
  // With a plot from 40 to 240, x = 90 gives 50 / 200 = 0.25. Positions beside the plot clamp to
  // its first or last point, and a plot without width gives 0 instead of a division by zero.
  const double fraction = span > 0 ? std::clamp((x - plot.left) / span, 0.0, 1.0) : 0.0;
  return nearestSampleIndex(profile_, fraction);
}

void ClearanceChart::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter canvas(this);
  canvas.setRenderHint(QPainter::Antialiasing);
  painter().paint(canvas, QSizeF(size()));
}

void ClearanceChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (onSelect_) onSelect_(sampleAt(event->position().x()));
}

void ClearanceChart::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no single button(), so the held ones are read from buttons().
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  if (onSelect_) onSelect_(sampleAt(event->position().x()));
}

}  // namespace orvane::map
