/*
 * Turns aurora curtains into filled quadrilaterals on the projected sky dome. Each curtain's
 * distance gives its foot and top angles, its azimuths give the sides, and the four projected
 * corners become a path with its own gradient. The shapes are collected first and then filled
 * together into one blurred layer, so the blur runs once for the whole set.
 */
#include "viewfinder/sky/aurora_curtain_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "viewfinder/sky/sky_effect_layer.h"

namespace orvane::viewfinder {
namespace {

struct CurtainShape {
  QPainterPath path;
  QLinearGradient gradient;
};

// The sides are not wrapped to 0..360: centre 10 and width 30 give -5 and 25.
std::optional<CurtainShape> curtainShape(const SkyDomeFrame& dome, const AuroraCurtain& curtain) {
  const AuroraCurtainAngles angles = auroraCurtainAngles(curtain.distance);
  const double left = curtain.centreAzimuth - curtain.azimuthWidth / 2;
  const double right = curtain.centreAzimuth + curtain.azimuthWidth / 2;
  // Foot left, foot right, top right, top left: walking round in this order keeps the outline from
  // crossing itself.
  const common::PlanePoint corners[4] = {dome.project(angles.foot, left), dome.project(angles.foot, right),
                                         dome.project(angles.top, right), dome.project(angles.top, left)};
  for (const common::PlanePoint& p : corners) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  }
  CurtainShape shape;
  shape.path.moveTo(corners[0].x, corners[0].y);
  for (int i = 1; i < 4; ++i) shape.path.lineTo(corners[i].x, corners[i].y);
  shape.path.closeSubpath();
  const QRectF bounds = shape.path.boundingRect();
  if (bounds.width() < 0.5 || bounds.height() < 0.5) return std::nullopt;
  // The gradient runs between the midpoints of the foot edge and the top edge, so it follows the
  // curtain's lean on the screen; equal midpoints would leave it without a direction.
  const QPointF foot((corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2);
  const QPointF top((corners[2].x + corners[3].x) / 2, (corners[2].y + corners[3].y) / 2);
  if (foot == top) return std::nullopt;
  shape.gradient = QLinearGradient(foot, top);
  for (const AuroraGradientStop& stop : auroraGradientColours(curtain.opacity)) {
    shape.gradient.setColorAt(stop.position, QColor::fromRgba(stop.colour));
  }
  return shape;
}

}  // namespace

void paintAuroraCurtains(QPainter& painter, const SkyDomeFrame& dome, const std::vector<AuroraCurtain>& curtains) {
  std::vector<CurtainShape> shapes;
  for (const AuroraCurtain& curtain : curtains) {
    if (std::optional<CurtainShape> shape = curtainShape(dome, curtain)) shapes.push_back(std::move(*shape));
  }
  // No curtain drawn: no layer at all.
  if (shapes.empty()) return;
  paintBlurredSkyLayer(painter, dome, auroraBlurSigma(dome.scale), QPainter::CompositionMode_SourceOver,
                       [&](QPainter& layer) {
                         layer.setPen(Qt::NoPen);
                         for (const CurtainShape& shape : shapes) layer.fillPath(shape.path, shape.gradient);
                       });
}

}  // namespace orvane::viewfinder
