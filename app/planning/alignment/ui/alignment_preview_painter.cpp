#include "planning/alignment/ui/alignment_preview_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "map/painters/core/alignment_diagram_layout.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QPointF qt(const common::PlanePoint& p) { return {p.x, p.y}; }

QString degreesText(double value) { return QString::number(value, 'f', value == std::floor(value) ? 0 : 1) + "°"; }

}  // namespace

AlignmentPreviewPainter::AlignmentPreviewPainter(AlignmentPreviewInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AlignmentPreviewPainter::setInputs(AlignmentPreviewInputs inputs) {
  if (inputs == inputs_) return;
  inputs_ = std::move(inputs);
  update();
}

void AlignmentPreviewPainter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  painter.fillRect(rect(), colours.surfaceAlt);

  map::AlignmentDiagramInputs diagram;
  diagram.limitApplies = inputs_.limitShown;
  diagram.discOffset = inputs_.framingOffset;
  diagram.altitudeLimit = inputs_.altitudeLimit;
  if (inputs_.windows) diagram.tolerances = map::AlignmentTolerances{inputs_.windows->first, inputs_.windows->second};
  const auto layout = map::alignmentDiagramLayout(diagram, width(), height());
  if (!layout) return;

  // Ground and horizon.
  painter.fillRect(QRectF(0, layout->horizonY, width(), height() - layout->horizonY), colours.surface);
  painter.setPen(QPen(inputs_.dim, 1));
  painter.drawLine(QPointF(0, layout->horizonY), QPointF(width(), layout->horizonY));

  // The target's outline.
  QPolygonF landmark;
  for (const auto& p : layout->landmark) landmark << qt(p);
  painter.setPen(QPen(inputs_.line, 1.2));
  painter.setBrush(inputs_.dim);
  painter.drawPolygon(landmark);

  // The photographer and the sight line.
  painter.setPen(QPen(inputs_.line, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(layout->personX, layout->horizonY), qt(layout->eye));
  painter.setBrush(inputs_.line);
  painter.drawEllipse(qt(layout->eye), 2.5, 2.5);
  painter.setPen(QPen(inputs_.accent, 1, Qt::DashLine));
  painter.drawLine(qt(layout->eye), qt(layout->target));
  if (layout->eyeLevelEnd) {
    painter.setPen(QPen(inputs_.dim, 1, Qt::DotLine));
    painter.drawLine(qt(layout->eye), qt(*layout->eyeLevelEnd));
  }

  // The altitude-limit arc around the eye.
  if (layout->limitArc) {
    const auto& arc = *layout->limitArc;
    const QRectF box(layout->eye.x - arc.radius, layout->eye.y - arc.radius, 2 * arc.radius, 2 * arc.radius);
    painter.setPen(QPen(inputs_.dim, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, 0, static_cast<int>(-arc.sweepDegrees * 16));
    painter.setFont(platform::ui::Theme::of(this).font(0.72, 600));
    painter.drawText(QRectF(arc.labelCentre.x - 30, arc.labelCentre.y - 8, 60, 16), Qt::AlignCenter,
                     "≤" + degreesText(inputs_.altitudeLimit));
  }

  // The body on the target's top.
  const QPointF centre = qt(layout->target);
  const double r = layout->discRadius;
  const auto target = inputs_.event ? std::optional(alignEventInfo(*inputs_.event).target) : std::nullopt;
  painter.setPen(Qt::NoPen);
  if (!target) {
    painter.setPen(QPen(inputs_.dim, 1));
    for (double start : map::alignmentEmptyTargetArcStarts()) {
      painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), static_cast<int>(-start * 16),
                      static_cast<int>(-360.0 / 32 * 16));
    }
  } else if (*target == AlignmentTarget::sky) {
    QPolygonF star;
    for (const auto& p : map::alignmentStarVertices(layout->target, r)) star << qt(p);
    painter.setBrush(inputs_.accent);
    painter.drawPolygon(star);
  } else if (*target == AlignmentTarget::track) {
    const auto curve = map::alignmentTrackCurve(centre.x(), centre.y());
    QPainterPath path(qt(curve[0]));
    for (std::size_t i = 1; i + 2 < curve.size(); i += 3) path.cubicTo(qt(curve[i]), qt(curve[i + 1]), qt(curve[i + 2]));
    painter.setPen(QPen(inputs_.accent, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  } else {
    painter.setBrush(*target == AlignmentTarget::sun ? QColor(255, 196, 64) : QColor(226, 230, 240));
    painter.drawEllipse(centre, r, r);
  }

  // The tolerance frame of the date search.
  if (layout->toleranceFrame) {
    const auto& frame = *layout->toleranceFrame;
    painter.setPen(QPen(inputs_.accent, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(layout->target.x - frame.halfWidth, layout->landmarkTop - frame.halfHeight,
                            2 * frame.halfWidth, 2 * frame.halfHeight));
    painter.setPen(inputs_.dim);
    painter.setFont(platform::ui::Theme::of(this).font(0.72, 600));
    if (inputs_.windows) {
      painter.drawText(QRectF(frame.azimuthLabelCentre.x - 30, frame.azimuthLabelCentre.y - 8, 60, 16),
                       Qt::AlignCenter, QString::fromStdString(formatPlusMinusDegrees(inputs_.windows->first)));
      painter.drawText(QRectF(frame.altitudeLabelCentre.x - 30, frame.altitudeLabelCentre.y - 8, 60, 16),
                       Qt::AlignCenter, QString::fromStdString(formatPlusMinusDegrees(inputs_.windows->second)));
    }
  }
}

}  // namespace orvane::planning
