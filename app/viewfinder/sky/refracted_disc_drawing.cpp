#include "viewfinder/sky/refracted_disc_drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr int kRows = 25;
constexpr int kMinPicture = 2;
constexpr int kMaxPicture = 4096;

// The two vertices of one strip row: the row centre ± half the width across.
std::array<QPointF, 2> rowEnds(QPointF rowCentre, QPointF across, double halfWidth) {
  return {rowCentre + halfWidth * across, rowCentre - halfWidth * across};
}

}  // namespace

void drawRefractedDisc(QPainter& canvas, QPointF centre, const std::function<void(QPainter&)>& paintDisc,
                       const astro::RefractedDisc& disc, QPointF upAxis, double pixelRatio, double radiusPx,
                       double marginPx) {
  if (!(radiusPx > 0)) return;
  const double half = marginPx + radiusPx;
  const int n = std::clamp(static_cast<int>(std::ceil(2 * half * pixelRatio)), kMinPicture, kMaxPicture);

  QImage picture(n, n, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter offscreen(&picture);
    offscreen.setRenderHint(QPainter::Antialiasing);
    offscreen.translate(n / 2.0, n / 2.0);
    offscreen.scale(pixelRatio, pixelRatio);
    paintDisc(offscreen);
  }

  const QPointF up = upAxis;
  const QPointF across(up.y(), -up.x());
  const QPointF pictureCentre(n / 2.0, n / 2.0);
  std::array<std::array<QPointF, 2>, kRows> screenRows;
  std::array<std::array<QPointF, 2>, kRows> pictureRows;
  for (int j = 0; j < kRows; ++j) {
    // E runs across the whole picture in disc radii; F is where that row of
    // the round disc lands once refraction has lifted it.
    const double e = half / radiusPx * (2.0 * j / (kRows - 1) - 1);
    const double mapped = astro::apparentFromTrue(*disc.model, disc.trueAltitude + e * disc.radius);
    const double f = (mapped - disc.apparentAltitude) / disc.radius * radiusPx;
    screenRows[j] = rowEnds(centre + f * up, across, half);
    pictureRows[j] = rowEnds(pictureCentre + e * radiusPx * pixelRatio * up, across, half * pixelRatio);
  }

  // Both rows of a band lie on parallel lines of equal width, so each band of
  // the strip maps the picture by one affine transform.
  canvas.save();
  canvas.setRenderHint(QPainter::SmoothPixmapTransform);
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QTransform base = canvas.transform();
  for (int j = 0; j + 1 < kRows; ++j) {
    const QPolygonF source({pictureRows[j][0], pictureRows[j][1], pictureRows[j + 1][1], pictureRows[j + 1][0]});
    const QPolygonF target({screenRows[j][0], screenRows[j][1], screenRows[j + 1][1], screenRows[j + 1][0]});
    QTransform band;
    if (!QTransform::quadToQuad(source, target, band)) continue;
    canvas.save();
    canvas.setTransform(band * base);
    QPainterPath clip;
    clip.addPolygon(source);
    clip.closeSubpath();
    canvas.setClipPath(clip, Qt::IntersectClip);
    canvas.drawImage(QPointF(0, 0), picture);
    canvas.restore();
  }
  canvas.restore();
}

}  // namespace orvane::viewfinder
