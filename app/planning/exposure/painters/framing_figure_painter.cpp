/*
 * Draws the half-length person as layered vector shapes, all placed from one FramingFigureGeometry
 * so that they turn together with the viewing angle. The helpers build outlines for hair, torso
 * and head, and paintFramingFigure fills them from back to front, adding shading, face details and
 * light as the geometry's flags and fades allow. Each layer covers what was painted before it, so
 * the order of the steps is part of the picture.
 */
#include "planning/exposure/painters/framing_figure_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/widgets/painters/canvas_painting.h"
#include "planning/exposure/painters/core/framing_figure_geometry.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::withAlpha;

// Takes the full width and height, while addEllipse wants radii; hence the halving.
QPainterPath oval(QPointF centre, double width, double height) {
  QPainterPath path;
  path.addEllipse(centre, width / 2, height / 2);
  return path;
}

// Gives the area a round-capped stroke would cover, so that a line can be passed to
// paintBlurredPath, which is handed a path and a colour but no pen.
QPainterPath strokeOf(const QPainterPath& path, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  return stroker.createStroke(path);
}

void strokePath(QPainter& painter, const QPainterPath& path, const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  painter.strokePath(path, pen);
}

// The light colour at 0.38 on the light side (k = −1: left) fading to nothing.
QLinearGradient sideLight(const FramingFigureGeometry& g, const QColor& light, double left, double right) {
  // Both ends have the same y, so the colour changes only from left to right, between the edges of
  // the part being lit.
  QLinearGradient gradient(left, 0, right, 0);
  const QColor lit = withAlpha(light, 0.38);
  const QColor none = withAlpha(light, 0);
  gradient.setColorAt(0, g.k < 0 ? lit : none);
  gradient.setColorAt(1, g.k < 0 ? none : lit);
  return gradient;
}

struct FigureColours {
  QColor skin, shade, hair, shirt;
};

FigureColours coloursFor(bool backLit) {
  if (backLit) return {QColor(0x13, 0x0A, 0x04), QColor(0x0A, 0x05, 0x02), QColor(0x0A, 0x04, 0x02), QColor(0x2A, 0x63, 0x58)};
  return {QColor(0xEB, 0xB9, 0x8A), QColor(0xCE, 0x90, 0x60), QColor(0x2B, 0x12, 0x06), QColor(0x3D, 0x8B, 0x7A)};
}

QPainterPath longHair(const FramingFigureGeometry& g) {
  QPainterPath path;
  const double o = g.o, u = g.u, T = g.T, Y = g.Y, A = g.A, E = g.E, Hb = g.Hb;
  // Turned far enough to the side, the hair hangs on one side only. F picks that side, left for s
  // > 0, and D carries its sign, so one set of control points serves both directions. Below 0.6
  // the outline is symmetric about the axis.
  if (g.absS >= 0.6) {
    const double F = g.s > 0 ? -1 : 1;
    const double D = F * g.Hd;
    path.moveTo(o + 0.28 * F * u, g.top - 0.08 * T);
    path.cubicTo(o + 0.55 * D, Y, o + 0.65 * D, A + 0.35 * E, o + 0.35 * D, Hb);
    path.lineTo(o + 0.05 * D, Hb);
    path.cubicTo(o + 0.15 * D, A + 0.3 * E, o + 0.1 * F * u, Y + 0.2 * T, o + 0.05 * F * u, Y - 0.1 * T);
  } else {
    const double Hd = g.Hd;
    path.moveTo(o - Hd / 2, Y - 0.28 * T);
    path.cubicTo(o - 0.6 * Hd, Y, o - 0.68 * Hd, A + 0.4 * E, o - 0.38 * Hd, Hb);
    path.lineTo(o + 0.38 * Hd, Hb);
    path.cubicTo(o + 0.68 * Hd, A + 0.4 * E, o + 0.6 * Hd, Y, o + Hd / 2, Y - 0.28 * T);
  }
  path.closeSubpath();
  return path;
}

QPainterPath torso(const FramingFigureGeometry& g) {
  const double o = g.o, A = g.A, B = g.B, C = g.C, G = g.G;
  const double L = o - g.v / 2, R = o + g.v / 2;
  // p pulls the sides in at mid torso and q is the half width at the waist line. Seen from the
  // front they are 0.6u and 0.74u against half shoulders of 1.1u; in full profile 0.39u, 0.465u
  // and 0.7u.
  const double p = (1.2 - 0.42 * g.absS) * g.u / 2;
  const double q = (1.48 - 0.55 * g.absS) * g.u / 2;
  const double h = 0.18 * g.v;
  const double N = A + 0.16 * C;
  QPainterPath path;
  path.moveTo(L, A);
  path.cubicTo(L, A + 0.18 * C, o - p, A + 0.5 * C, o - q, B);
  path.lineTo(o + q, B);
  path.cubicTo(o + p, A + 0.5 * C, R, A + 0.18 * C, R, A);
  // The two upper curves dip from the shoulders to N on the axis, which cuts the neckline 0.16 of
  // the torso height deep.
  path.cubicTo(o + h, A, o + G, N, o, N);
  path.cubicTo(o - G, N, o - h, A, L, A);
  path.closeSubpath();
  return path;
}

QPainterPath head(const FramingFigureGeometry& g) {
  const double o = g.o, u = g.u, T = g.T, Y = g.Y, top = g.top;
  QPainterPath path;
  path.moveTo(o, top);
  // The control points lie at u / 2, but a curve starting and ending on the axis reaches only
  // three quarters of that. The face is therefore about 0.75u wide at its widest, and its chin
  // ends slightly below Y + T / 2.
  path.cubicTo(o + u / 2, top, o + u / 2, Y + 0.25 * T, o, Y + 0.52 * T);
  path.cubicTo(o - u / 2, Y + 0.25 * T, o - u / 2, top, o, top);
  path.closeSubpath();
  return path;
}

// Expects a positive c, which drawsFaceFeatures ensures. The cosine is used twice: as c it narrows
// the features while the head turns away, as f it fades them out.
void paintFaceFeatures(QPainter& painter, const FramingFigureGeometry& g, const FigureColours& colours) {
  const double c = g.c, f = g.c, u = g.u, T = g.T, Y = g.Y, n = g.n;
  const double b = g.s * u;
  // The centre of the features slides sideways with the sine, towards the right for s > 0,
  // opposite to the ear and the back of the hair.
  const double X = g.o + 0.1 * b;
  for (int e : {-1, 1}) {
    const double vb = eyebrowVisibility(g, e);
    if (vb < 0.04) continue;
    const double x = X + 0.215 * u * c * e;
    const double d = 0.85 * 0.18 * u * c * e;
    QPainterPath brow;
    brow.moveTo(x - d, Y - n + 0.025 * T);
    brow.quadTo(x, Y - n - 0.025 * T, x + d, Y - n + 0.015 * T);
    strokePath(painter, brow, withAlpha(colours.hair, vb * f * 0.9), 0.055 * T);
  }
  for (int e : {-1, 1}) {
    const double ve = eyeVisibility(g, e);
    if (ve < 0.04) continue;
    const double V = ve * f;
    const double x = X + 0.21 * u * c * e;
    const double y = Y - 0.095 * T;
    const double w = 0.195 * u * c;
    const double l = 0.115 * T;
    QPainterPath eye;
    eye.moveTo(x - w / 2, y);
    eye.quadTo(x, y - l, x + w / 2, y);
    eye.quadTo(x, y + 0.6 * l, x - w / 2, y);
    painter.fillPath(eye, withAlpha(Qt::white, 0.92 * V));
    painter.save();
    // The iris is 1.76l high but the lids open only about 0.8l, half of l above y and 0.3l below,
    // so the clip makes the lids cut it. The clip is dropped again before the outline is stroked,
    // or the outer half of that line would be lost.
    painter.setClipPath(eye, Qt::IntersectClip);
    painter.fillPath(oval({x, y}, 1.76 * l, 1.76 * l), withAlpha(QColor(0x4A, 0x30, 0x20), V));
    painter.fillPath(oval({x, y + 0.06 * l}, l, l), withAlpha(Qt::black, 0.95 * V));
    painter.fillPath(oval({x + 0.28 * l, y - 0.2 * l}, 0.32 * l, 0.32 * l), withAlpha(Qt::white, 0.8 * V));
    painter.restore();
    strokePath(painter, eye, withAlpha(Qt::black, 0.72 * V), 0.045 * T);
    QPainterPath lash;
    // The factor e puts the lash at the outer corner of either eye.
    lash.moveTo(x + 0.48 * e * w, y - 0.12 * l);
    lash.lineTo(x + 0.6 * e * w, y - 0.42 * l);
    strokePath(painter, lash, withAlpha(Qt::black, 0.65 * V), 0.03 * T);
  }
  const QColor rose(0xD4, 0x60, 0x7A);
  painter.fillPath(oval({X + 0.07 * b, Y + 0.09 * T}, 0.095 * u * c, 0.055 * T), withAlpha(QColor(0xCE, 0x90, 0x60), 0.38 * f));
  // Half the mouth width, shared by the smile and the lip line so that both end in the same
  // corners.
  const double m = 0.155 * u * c;
  const double y = Y + 0.24 * T;
  QPainterPath smile;
  smile.moveTo(X - m, y);
  smile.quadTo(X, y + 0.072 * T, X + m, y);
  strokePath(painter, smile, withAlpha(rose, 0.82 * f), 0.065 * T);
  QPainterPath lip;
  lip.moveTo(X - m, y);
  lip.cubicTo(X - 0.5 * m, y - 0.048 * T, X - 0.1 * m, y - 0.012 * T, X, y - 0.03 * T);
  lip.cubicTo(X + 0.1 * m, y - 0.012 * T, X + 0.5 * m, y - 0.048 * T, X + m, y);
  strokePath(painter, lip, withAlpha(rose, 0.7 * f), 0.038 * T);
  // The opacity starts from 0 at this threshold and reaches only 0.09 at c = 1, so the cheeks
  // colour gradually instead of popping in.
  if (c > 0.55) {
    for (int e : {-1, 1}) {
      common::paintBlurredPath(painter, oval({X + 0.29 * e * u, Y + 0.16 * T}, 0.22 * u, 0.12 * T),
                            withAlpha(rose, 0.2 * (c - 0.55)), 4);
    }
  }
}

}  // namespace

void paintFramingFigure(QPainter& painter, QSizeF size, const FramingFigureInputs& in) {
  const FramingFigureGeometry g = framingFigureGeometry(size.width(), size.height(), in.viewAngleDegrees);
  const FigureColours colours = coloursFor(g.backLit);
  const QColor light = in.lightColor;
  const double o = g.o, u = g.u, T = g.T, Y = g.Y, top = g.top, n = g.n, G = g.G, r = g.r;
  const double L = o - g.v / 2, R = o + g.v / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The ground shadow comes first, so the body covers whatever part of it lies behind.
  common::paintBlurredPath(painter, oval({o, 0.97 * size.height()}, 0.7 * g.v, g.P), withAlpha(Qt::black, 0.22), 6);
  painter.fillPath(longHair(g), colours.hair);
  const QPainterPath body = torso(g);
  painter.fillPath(body, colours.shirt);
  // Filling the body path itself keeps the light on the shirt. Unlike the neck and head light
  // below, this one also applies to a back-lit profile.
  if (g.profile) painter.fillPath(body, sideLight(g, light, L, R));

  QPainterPath neck;
  // The sum works out to a top 2 above Y + T / 2 and a bottom exactly on the shoulder line A. The
  // face, painted later, hides the upper joint.
  neck.addRoundedRect(QRectF(o - G / 2, T / 2 + Y + n / 2 - 1 - (n + 2) / 2, G, n + 2), G / 2, G / 2);
  painter.fillPath(neck, colours.skin);
  if (g.profile && !g.backLit) {
    QLinearGradient shade(o - G / 2, 0, o + G / 2, 0);
    const QColor dark = withAlpha(colours.shade, 0.45);
    const QColor none = withAlpha(colours.shade, 0);
    // The dark end lies away from the light: on the right when k < 0.
    shade.setColorAt(0, g.k < 0 ? none : dark);
    shade.setColorAt(1, g.k < 0 ? dark : none);
    painter.fillPath(neck, shade);
  }

  const QPainterPath face = head(g);
  painter.fillPath(face, colours.skin);
  if (drawsFaceShadow(g)) {
    painter.save();
    // Without the clip the blurred band would spill over the hair and background beside the face.
    painter.setClipPath(face, Qt::IntersectClip);
    const double x0 = faceShadowLeft(g);
    QPainterPath band;
    band.addRect(QRectF(QPointF(x0, top - 2), QPointF(x0 + u / 2 + 2, top + T + 2)));
    common::paintBlurredPath(painter, band, withAlpha(colours.shade, std::min(0.4 * g.absS, 0.4)), 0.18 * u);
    painter.restore();
  }

  const double b = g.s * u;
  QPainterPath hair = oval({o + 0.04 * b, top - 0.12 * T}, 1.15 * u, 0.55 * T);
  hair.addPath(oval({o - 0.22 * b, top - 0.04 * T}, u / 2, T / 2));
  // The crown and the back of the hair overlap; the default odd-even rule would leave a hole where
  // they do.
  hair.setFillRule(Qt::WindingFill);
  painter.fillPath(hair, colours.hair);
  if (!g.backLit) {
    QPainterPath sheen;
    // The box shares its centre with the crown oval but is smaller, which keeps the sheen inside
    // the hair.
    const QRectF box(o + 0.04 * b - u / 2, top - 0.12 * T - 0.2 * T, u, 0.4 * T);
    // Qt's angles run counter-clockwise with y up; −3π/4 sweeping π/2 in y-down
    // screen terms is 135° sweeping −90° here.
    sheen.arcMoveTo(box, 135);
    sheen.arcTo(box, 135, -90);
    common::paintBlurredPath(painter, strokeOf(sheen, 1.2 * r), withAlpha(colours.hair, 0.3), 1);
  }
  // Drawn after the hair so that it lies on top. Size and opacity both grow with |s|, and the
  // opacity starts from 0, so the ear fades in as the head turns.
  if (const double ear = earAlpha(g); ear > 0) {
    const double F = g.s > 0 ? -1 : 1;
    painter.fillPath(oval({o + F * u / 2 - 1.5 * F * r, Y + 0.06 * T}, 0.16 * T * g.absS, 0.28 * T * g.absS),
                     withAlpha(colours.skin, ear));
  }
  if (drawsFaceFeatures(g)) paintFaceFeatures(painter, g, colours);
  // The oval is wider than the face outline, so the side light also tints the hair next to it.
  if (g.profile && !g.backLit) painter.fillPath(oval({o, Y}, u, T), sideLight(g, light, o - u / 2, o + u / 2));
  if (drawsFrontGlow(g)) common::paintBlurredPath(painter, oval({o, Y}, 1.8 * u, 1.8 * T), withAlpha(light, 0.07), 12);
  if (g.backLit) {
    // Only stroked outlines are joined here, so the silhouette inside stays dark. They are added
    // last, over the finished head, and winding fill keeps their crossings solid.
    QPainterPath rim = strokeOf(oval({o, Y}, u + 5, T + 5), 3.5 * r);
    rim.addPath(strokeOf(oval({o, top - 0.12 * T}, 1.18 * u + 4, 0.58 * T + 4), 3.5 * r));
    rim.setFillRule(Qt::WindingFill);
    common::paintBlurredPath(painter, rim, withAlpha(light, 0.85), 4);
    QPainterPath shoulders;
    shoulders.moveTo(L - 1, g.A);
    shoulders.lineTo(L - 1, g.M);
    // A second moveTo keeps the two shoulder edges separate; a lineTo would join them across the
    // chest.
    shoulders.moveTo(R + 1, g.A);
    shoulders.lineTo(R + 1, g.M);
    common::paintBlurredPath(painter, strokeOf(shoulders, 3 * r), withAlpha(light, 0.52), 3);
  }
  if (in.orbit) {
    const double z = 0.38 * size.width();
    for (int j = 0; j <= 5; ++j) {
      // Six strokes follow each other 0.18 radians apart, the first at the current progress and
      // the strongest, the last at a sixth of its opacity. Progress 1 is a full turn, so the trail
      // ends where it began. The vertical radii are a quarter of the horizontal ones, which makes
      // the circle look seen from a low angle.
      const double phi = 2 * std::numbers::pi * in.progress - 0.18 * j;
      QPainterPath trail;
      trail.moveTo(o + 0.48 * z * std::cos(phi), g.M + 0.12 * z * std::sin(phi));
      trail.lineTo(o + 0.76 * z * std::cos(phi), g.M + 0.19 * z * std::sin(phi));
      strokePath(painter, trail, withAlpha(light, 0.055 * (6 - j) / 6), 2);
    }
  }
  painter.restore();
}

}  // namespace orvane::planning
