/*
 * Shows a looping simulation of the camera's view in a rounded, bordered box. Each loop frame
 * builds a painter description from the scene, phase, theme and progress, and compares it with the
 * one last painted to decide whether to repaint. The paint event stores the description it draws,
 * which closes that cycle.
 */
#include "planning/portrait/ui/portrait_framing_diagram.h"

#include <QPainter>
#include <QPainterPath>

#include "planning/portrait/ui/portrait_move.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kHeight = 168;
constexpr double kRadius = 14;

}  // namespace

// The scene is held by reference, so it must outlive the widget.
PortraitFramingDiagram::PortraitFramingDiagram(const PortraitScene& scene, LightCondition phase, QWidget* parent)
    : QWidget(parent), scene_(scene), phase_(phase), loop_(std::chrono::milliseconds(3200), [this] { onFrame(); }) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

FramingSimulationPainter PortraitFramingDiagram::painterFor(double progress) const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  return {.textSize = theme.textSize(),
          .startAngle = scene_.startBearing,
          .endAngle = scene_.endBearing,
          .cameraMove = cameraMoveOf(scene_.move),
          .light = phase_,
          .progress = progress,
          .inkColor = theme.colors().text,
          .dimColor = theme.colors().dimText};
}

void PortraitFramingDiagram::onFrame() {
  // The first frame has no earlier painting to compare with, so it asks for an update regardless.
  if (!paintedOnce_ || painterFor(loop_.progress()).shouldRepaint(painted_)) update();
}

void PortraitFramingDiagram::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  painted_ = painterFor(loop_.progress());
  paintedOnce_ = true;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the one-pixel border on pixel centres, inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(box, kRadius, kRadius);
  painter.save();
  painter.setClipPath(clip);
  painter.fillRect(box, colors.surfaceAlt);
  painter.translate(box.topLeft());
  painted_.paint(painter, box.size());
  // Drops the clip and the translation, so the border is drawn in widget coordinates and its outer
  // half is not cut off.
  painter.restore();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, kRadius, kRadius);
}

}  // namespace orvane::planning
