/*
 * Paints one moment of a lunar or solar eclipse. Each painter turns its frame into discs through
 * lunarScene or solarScene, draws them back to front and lays the ground over them last, so a body
 * below the horizon is covered. The painters are plain values that only read the frames and
 * horizon they point to, so a view can keep the previous one and ask the new one through
 * shouldRepaint whether a redraw is due. Clips and transforms sit between save and restore, and
 * the painter goes back to the caller as it came.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_frame_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "common/widgets/painters/canvas_painting.h"
#include "planning/eclipse_catalogue/player/core/eclipse_frame_scene.h"

namespace orvane::planning {
namespace {

const QColor kGround(18, 18, 26, 230);
// The 0.5 makes the cast round to the nearest integer: 255 * 0.28 + 0.5 = 71.9 gives an alpha of
// 71.
const QColor kPenumbraFill(11, 13, 20, static_cast<int>(255 * 0.28 + 0.5));
const QColor kUmbraCentre(138, 42, 18, 179);
const QColor kUmbraRim(74, 20, 8, 230);
const QColor kUmbraOutline(138, 42, 18, static_cast<int>(255 * 0.55 + 0.5));
const QColor kLunarMoonCentre(237, 237, 242);
const QColor kLunarMoonRim(185, 185, 198);
const QColor kSolarMoon(20, 20, 28);
const QColor kSolarMoonTint(38, 38, 38);
constexpr double kOutlineWidth = 1.2;
// The texture is drawn 2% larger than its disc and clipped to it, so the image's own edge does not
// show inside the limb.
constexpr double kTextureOverscan = 1.02;

QPointF pointOf(const EclipseScenePoint& p) { return {p.x, p.y}; }

QPainterPath discPath(const EclipseSceneDisc& disc) {
  QPainterPath path;
  path.addEllipse(pointOf(disc.centre), disc.radius, disc.radius);
  return path;
}

// For a radius of 100 the half side is 102, which gives a square of 204 around the centre.
QRectF textureSquare(QPointF centre, double radius) {
  const double half = kTextureOverscan * radius;
  return {centre.x() - half, centre.y() - half, 2 * half, 2 * half};
}

// A null horizon is replaced by an empty list, which stands for flat ground. The outline may reach
// past the canvas, so it is clipped to the view's size, and the save and restore keep that clip
// away from later drawing.
void paintGround(QPainter& painter, const GroundView& view, const std::vector<double>* horizon) {
  static const std::vector<double> kFlat;
  QPolygonF polygon;
  for (const EclipseScenePoint& p : groundOutline(view, horizon ? *horizon : kFlat)) polygon << pointOf(p);
  painter.save();
  painter.setClipRect(QRectF(0, 0, view.width, view.height));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGround);
  painter.drawPolygon(polygon);
  painter.restore();
}

// The texture multiplied by the tint, keeping its own transparency.
QImage tinted(const QImage& texture, const QColor& tint) {
  // The conversion yields a separate QImage, and painting on it detaches any shared pixels, so the
  // caller's texture stays unchanged.
  QImage image = texture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_Multiply);
  p.fillRect(image.rect(), tint);
  // Multiplying by an opaque tint also fills the transparent pixels with it. DestinationIn scales
  // the result by the texture's alpha again, which clears them. An opaque channel of 200 with tint
  // 38 ends near 200 * 38 / 255 = 30.
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, texture);
  return image;
}

// NaN differs from everything, itself included.
bool differs(double a, double b) { return !(a == b); }

// Compares by cache key, not by pixels: copies of one QImage match, while an equal image loaded
// separately counts as different. Two absent images match, and the presence test comes first so
// that neither optional is read while empty.
bool sameImage(const std::optional<QImage>& a, const std::optional<QImage>& b) {
  return a.has_value() == b.has_value() && (!a || a->cacheKey() == b->cacheKey());
}

}  // namespace

void LunarEclipseFramePainter::paint(QPainter& painter, QSizeF size) const {
  // Without a reference the frame is its own, so the scale then follows the current frame instead
  // of staying fixed through the replay.
  const LunarEclipseFrame& reference = referenceFrame ? *referenceFrame : frame;
  const LunarScene scene = lunarScene(size.width(), size.height(), frame, reference);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPainterPath moonDisc = discPath(scene.moon);
  const QPointF centre = pointOf(scene.moon.centre);
  if (moonImage && !moonImage->isNull()) {
    painter.save();
    // The clip is set before the painter moves and turns, so it stays in scene coordinates. The
    // texture then rotates, in degrees, about the Moon's centre, which has become the origin.
    painter.setClipPath(moonDisc);
    painter.translate(centre);
    painter.rotate(frame.rotation);
    painter.drawImage(textureSquare(QPointF(0, 0), scene.moon.radius), *moonImage);
    painter.restore();
  } else {
    QRadialGradient grey(centre, scene.moon.radius);
    grey.setColorAt(0, kLunarMoonCentre);
    grey.setColorAt(1, kLunarMoonRim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    painter.drawPath(moonDisc);
  }
  // The shadow fills only the disc; its outlines show beyond the limb too.
  painter.save();
  painter.setClipPath(moonDisc);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPenumbraFill);
  painter.drawPath(discPath(scene.penumbra));
  // An umbra without a positive radius gets no gradient fill; the penumbra fill is then the only
  // shading on the disc.
  if (scene.umbra.radius > 0) {
    QRadialGradient umbra(pointOf(scene.umbra.centre), scene.umbra.radius);
    umbra.setColorAt(0, kUmbraCentre);
    umbra.setColorAt(1, kUmbraRim);
    painter.setBrush(umbra);
    painter.drawPath(discPath(scene.umbra));
  }
  painter.restore();
  painter.setBrush(Qt::NoBrush);
  QColor penumbraOutline = dimText;
  // The outline takes 30% of the palette colour's own alpha, so a colour at 0.5 is drawn at 0.15.
  penumbraOutline.setAlphaF(0.3 * dimText.alphaF());
  painter.setPen(QPen(penumbraOutline, kOutlineWidth));
  painter.drawPath(discPath(scene.penumbra));
  painter.setPen(QPen(kUmbraOutline, kOutlineWidth));
  painter.drawPath(discPath(scene.umbra));
  paintGround(painter,
              {.width = size.width(), .height = size.height(), .bodyAltitude = frame.moonAltitude,
               .bodyAzimuth = frame.moonAzimuth, .referenceAzimuth = reference.moonAzimuth,
               .altitudeWindow = altitudeWindow, .azimuthWindow = azimuthWindow},
              horizon);
  painter.restore();
}

// Pointers are compared by address only, so new contents behind the same reference frame or
// horizon go unnoticed here. The view has to detect that case itself, as EclipseFrameView::show
// does with the generation.
bool LunarEclipseFramePainter::shouldRepaint(const LunarEclipseFramePainter& old) const {
  const LunarEclipseFrame& a = frame;
  const LunarEclipseFrame& b = old.frame;
  return differs(a.axisDistanceKm, b.axisDistanceKm) || differs(a.umbraRadiusKm, b.umbraRadiusKm) ||
         differs(a.penumbraRadiusKm, b.penumbraRadiusKm) || differs(a.rotation, b.rotation) ||
         differs(a.moonAltitude, b.moonAltitude) || differs(a.moonAzimuth, b.moonAzimuth) ||
         differs(a.moonDistanceKm, b.moonDistanceKm) || referenceFrame != old.referenceFrame ||
         altitudeWindow != old.altitudeWindow || azimuthWindow != old.azimuthWindow ||
         !sameImage(moonImage, old.moonImage) || horizon != old.horizon;
}

void SolarEclipseFramePainter::paint(QPainter& painter, QSizeF size) const {
  // Returns before anything is drawn, so without a frame the ground is missing too.
  if (!frame) return;
  const SolarEclipseFrame& reference = referenceFrame ? *referenceFrame : *frame;
  const SolarScene scene = solarScene(size.width(), size.height(), *frame, reference);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  common::paintGlow(painter, pointOf(scene.sun.centre), scene.sun.radius);
  const QPainterPath moonDisc = discPath(scene.moon);
  painter.setPen(Qt::NoPen);
  // The dark disc is painted even when a texture follows: it shows through the texture's
  // transparent parts and stands alone while no image is loaded.
  painter.setBrush(kSolarMoon);
  painter.drawPath(moonDisc);
  if (moonImage && !moonImage->isNull()) {
    painter.save();
    painter.setClipPath(moonDisc);
    painter.drawImage(textureSquare(pointOf(scene.moon.centre), scene.moon.radius), tinted(*moonImage, kSolarMoonTint));
    painter.restore();
  }
  paintGround(painter,
              {.width = size.width(), .height = size.height(), .bodyAltitude = frame->sunAltitude,
               .bodyAzimuth = frame->sunAzimuth, .referenceAzimuth = reference.sunAzimuth,
               .altitudeWindow = altitudeWindow, .azimuthWindow = azimuthWindow},
              horizon);
  painter.restore();
}

bool SolarEclipseFramePainter::shouldRepaint(const SolarEclipseFramePainter& old) const {
  // Once presence is known to be equal, the old frame can be read whenever the new one exists.
  // With both absent, only the remaining inputs decide.
  if (frame.has_value() != old.frame.has_value()) return true;
  if (frame) {
    const SolarEclipseFrame& a = *frame;
    const SolarEclipseFrame& b = *old.frame;
    if (differs(a.separation, b.separation) || differs(a.sunAzimuth, b.sunAzimuth) ||
        differs(a.sunAltitude, b.sunAltitude) || differs(a.moonAzimuth, b.moonAzimuth) ||
        differs(a.moonAltitude, b.moonAltitude)) {
      return true;
    }
  }
  return referenceFrame != old.referenceFrame || altitudeWindow != old.altitudeWindow ||
         azimuthWindow != old.azimuthWindow || !sameImage(moonImage, old.moonImage) || horizon != old.horizon;
}

}  // namespace orvane::planning
