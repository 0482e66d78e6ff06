/*
 * Draws a whole sky scene over the map in one pass. PinSkyOverlayPainter prepares the painter and
 * hands the scene to a short-lived ScenePainter, which fixes the visible rectangle and the tag
 * font once and then paints layer by layer, later layers covering earlier ones. Sky positions
 * become screen points through domePoint or the ray helpers. The labelsOnly and linesOnly flags
 * select parts of the scene. Steps may leave a pen or font behind, but a step that sets a brush
 * puts NoBrush back, and later steps rely on that.
 */
#include "map/painters/pin_sky_overlay_painter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVarLengthArray>
#include <QVector>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/dash_pattern.h"
#include "map/painters/core/pin_sky_geometry.h"
#include "map/painters/core/pin_sky_repaint.h"
#include "map/painters/milky_way_band_painter.h"
#include "map/painters/path_label_cache.h"
#include "map/painters/segmented_line.h"

namespace orvane::map {
namespace {

constexpr double kMarkerOpacity = 0.9;
constexpr double kBelowHorizonOpacity = 60.0 / 255.0;

QPointF qt(PlanePoint p) { return {p.x, p.y}; }

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QPen roundPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A size of 12 at a text scale of 1.3 is 15.6 and becomes 16 px; the floor of 1 keeps the size
// valid for setPixelSize.
QFont labelFont(double size, QFont::Weight weight) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(std::max(1, int(std::lround(size))));
  font.setWeight(weight);
  return font;
}

class ScenePainter {
 public:
  ScenePainter(const PinSkyScene& scene, QPainter& painter, QSizeF size)
      : s_(scene),
        p_(painter),
        size_(size),
        rect_(visibleRayRect(size.width(), size.height(), scene.bottomInset)),
        tagFont_(labelFont(12 * scene.textScaler, QFont::DemiBold)),
        tagMetrics_(tagFont_) {}

  // The calls run from back to front, so their order decides what covers what. With labelsOnly
  // set, just the ray tags and the horizon points remain.
  void paint() {
    if (!s_.labelsOnly) {
      if (s_.nightShade > 0) paintNightShade();
      if (s_.bandAlpha > 0) paintBand();
      paintBandSpokes();
      for (const auto& bow : s_.bows) paintBow(bow);
      for (const auto& sector : s_.sectors) paintSector(sector);
      // Runs after the loop over the sectors, so that no sector's fill covers the label.
      paintFirstSectorLabel();
      if (s_.paths) paintPaths(*s_.paths);
      paintCoreArc();
      for (const auto& marker : s_.shadowMarkers) paintShadowMarker(marker);
    }
    for (const auto& ray : s_.directionRays) paintRiseSetRay(ray);
    // The web page draws no horizon points: they are painted in both modes.
    for (const auto& point : s_.horizonPoints) paintHorizonPoint(point);
    if (s_.labelsOnly) return;
    paintMarkers(SkyMarkerList::body, s_.bodyMarkers);
    paintMarkers(SkyMarkerList::radiant, s_.radiantMarkers);
    paintMarkers(SkyMarkerList::comet, s_.cometMarkers);
    paintMarkers(SkyMarkerList::planet, s_.planetMarkers);
    paintMarkers(SkyMarkerList::deepSky, s_.deepSkyMarkers);
    paintMarkers(SkyMarkerList::star, s_.starMarkers);
  }

 private:
  void paintBand() {
    // The view grown by one dome radius on every side: a view 400 px wide with a radius of 300
    // keeps x from -300 to 700. Discs centred outside it are skipped.
    const QRectF keepRect(-s_.radius, -s_.radius, size_.width() + 2 * s_.radius, size_.height() + 2 * s_.radius);
    paintMilkyWayBand(
        p_, s_.bandSamples, s_.bandAlpha,
        [&](double altitude, double azimuth) -> std::optional<QPointF> {
          // Samples below the horizon have no point here, so the band stops at altitude 0. Note
          // that domePoint takes the azimuth first, unlike this callback.
          if (altitude < 0) return std::nullopt;
          return qt(domePoint(s_, azimuth, altitude));
        },
        [&](QPointF point) { return keepRect.contains(point); });
  }

  // The night sky over the dome, darkest at the zenith.
  void paintNightShade() {
    // The alpha falls from nightShade at the centre to 0 at the rim, so the disc shows no edge.
    // The lower bound of 1 keeps the gradient's radius positive when the dome's is 0.
    QRadialGradient shade(qt(s_.centre), std::max(1.0, s_.radius));
    shade.setColorAt(0, QColor(4, 6, 20, s_.nightShade));
    shade.setColorAt(1, QColor(4, 6, 20, 0));
    p_.setPen(Qt::NoPen);
    p_.setBrush(shade);
    p_.drawEllipse(qt(s_.centre), s_.radius, s_.radius);
    p_.setBrush(Qt::NoBrush);
  }

  // A rise or set over the terrain: a dot in the event's colour ringed in
  // white, with the horizon's altitude beside it when the horizon is raised.
  void paintHorizonPoint(const HorizonRiseSetPoint& point) {
    const QPointF at = qt(domePoint(s_, point.azimuth, point.altitude));
    p_.setPen(QPen(Qt::white, 1.5));
    p_.setBrush(QColor::fromRgba(point.colour));
    p_.drawEllipse(at, 5.0, 5.0);
    p_.setBrush(Qt::NoBrush);
    if (!point.altitudeLabel) return;
    const QString text = QString::fromStdString(*point.altitudeLabel);
    p_.setFont(tagFont_);
    // The origin is the text's left end on its baseline. Placing the baseline about half an ascent
    // below the dot's centre sets the text level with the dot, and 8 px clears the dot's radius of
    // 5 and its ring.
    const QPointF origin(at.x() + 8, at.y() + tagMetrics_.ascent() / 2 - 1);
    QPainterPath outline;
    outline.addText(origin, tagFont_, text);
    // The stroke goes down before the text, which covers its inner half and leaves about 1.5 px of
    // dark edge around the letters.
    p_.setPen(QPen(QColor(0, 0, 0, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.drawPath(outline);
    p_.setPen(QColor::fromRgba(point.colour));
    p_.drawText(origin, text);
  }

  // The core's way across the sky: rise, culmination and set joined, each marked.
  void paintCoreArc() {
    if (s_.coreArc.empty()) return;
    const QColor colour = withAlpha(common::toQColor(common::currentPalette().milkyWayCore), 210);
    QPolygonF line;
    for (const auto& [azimuth, altitude] : s_.coreArc) line << qt(domePoint(s_, azimuth, altitude));
    p_.setPen(QPen(colour, 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p_.drawPolyline(line);
    p_.setPen(QPen(Qt::white, 1.2));
    p_.setBrush(colour);
    // The dots reuse the points already projected for the line and come after it, so they cover
    // its corners.
    for (const QPointF& point : line) p_.drawEllipse(point, 3.5, 3.5);
    p_.setBrush(Qt::NoBrush);
  }

  // A shadow's direction on the ground: from the pin out to the dome's rim,
  // opposite the light, ending in a hollow ring.
  void paintShadowMarker(const ShadowDirectionMarker& marker) {
    const auto& palette = common::currentPalette();
    const QColor colour = withAlpha(common::toQColor(marker.isMoon ? palette.moon : palette.sun), 230);
    // fmod folds an azimuth of 400 to 40, and the altitude of 0 asks for a ray at the horizon.
    // When the helper returns no ray, the ring is left out too.
    const auto ray = markerRaySegment(s_, std::fmod(marker.azimuth, 360), 0, rect_);
    if (!ray) return;
    // The wider dark line goes first: it shows 1 px on each side of the coloured dots and fills
    // the gaps between them.
    p_.setPen(QPen(QColor(0, 0, 0, 160), 4, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(qt(ray->from), qt(ray->to));
    p_.setPen(QPen(colour, 2, Qt::DotLine, Qt::RoundCap));
    p_.drawLine(qt(ray->from), qt(ray->to));
    p_.setPen(QPen(colour, 2));
    // The ring stays hollow only because the brush is NoBrush at this point; this method does not
    // set it.
    p_.drawEllipse(qt(ray->to), 5.0, 5.0);
  }

  void paintBandSpokes() {
    // The spokes fade together with the band, up to a limit: a band alpha of 100 is used as it is,
    // while 255 is held at 170.
    const QColor colour = withAlpha(common::toQColor(common::currentPalette().milkyWay), std::min(s_.bandAlpha, 170));
    for (const auto& [azimuth, altitude] : s_.bandAnchors) {
      if (const auto ray = markerRaySegment(s_, azimuth, altitude, rect_)) {
        drawSegmentedLine(p_, qt(ray->from), qt(ray->to), roundPen(colour, 2));
      }
    }
  }

  void paintBow(const BowCentre& bow) {
    const double width = bowStrokeWidth(s_.radius);
    for (const auto& arc : bowArcs(s_, bow)) {
      if (arc.runs.empty()) continue;
      // As separate segments 2° apart: the raster engine strokes many short
      // segments far faster than one wide path across the dome.
      p_.setPen(QPen(QColor::fromRgba(arc.colour), width, Qt::SolidLine, Qt::FlatCap));
      // The first 181 lines fit on the stack; a longer arc moves to the heap and is still drawn
      // whole.
      QVarLengthArray<QLineF, 181> lines;
      for (const auto& run : arc.runs) {
        // Points are joined only within a run, so the gap between two runs stays open. A run of
        // one point adds no line.
        for (std::size_t i = 1; i < run.size(); ++i) lines.append(QLineF(qt(run[i - 1]), qt(run[i])));
      }
      p_.drawLines(lines.constData(), int(lines.size()));
    }
  }

  void paintSector(const SweepArcItem& sector) {
    const auto geometry = sectorGeometry(s_, sector);
    if (!geometry) return;
    const QColor colour = QColor::fromRgba(sector.colour);
    QPainterPath path;
    path.moveTo(qt(geometry->outline.front()));
    for (std::size_t i = 1; i < geometry->outline.size(); ++i) path.lineTo(qt(geometry->outline[i]));
    path.closeSubpath();
    QRadialGradient fill(qt(s_.centre), std::max(1.0, s_.radius));
    // The fill thins outward, quickly at first: alpha is about 132 at 0.275 of the radius and 88
    // at 0.55, then fades more slowly to the rim.
    fill.setColorAt(0, withAlpha(colour, 176));
    fill.setColorAt(0.55, withAlpha(colour, 88));
    fill.setColorAt(1, withAlpha(colour, 28));
    p_.setPen(Qt::NoPen);
    p_.setBrush(fill);
    p_.drawPath(path);
    p_.setBrush(Qt::NoBrush);
    // Only the start and end edges are stroked; the rest of the outline was filled without a pen
    // and has no line.
    p_.setPen(roundPen(withAlpha(colour, 196), 1.5));
    p_.drawLine(qt(geometry->startEdge.from), qt(geometry->startEdge.to));
    p_.drawLine(qt(geometry->endEdge.from), qt(geometry->endEdge.to));
  }

  // Labels the first sector only. The geometry is computed again because paintSector keeps none,
  // and a sector without geometry gets no label either.
  void paintFirstSectorLabel() {
    if (s_.sectors.empty() || !s_.sectors.front().altitudeLabel) return;
    const auto geometry = sectorGeometry(s_, s_.sectors.front());
    if (!geometry) return;
    const QString text = QString::fromStdString(*s_.sectors.front().altitudeLabel);
    const QSizeF size(tagMetrics_.horizontalAdvance(text), tagMetrics_.height());
    const QPointF topLeft = qt(geometry->labelCentre) - QPointF(size.width() / 2, size.height() / 2);
    p_.setFont(tagFont_);
    // A soft shadow of radius 3: rings of offsets with fading alpha.
    for (int ring = 3; ring >= 1; --ring) {
      // Integer division gives alphas of 55, 73 and 110 for rings 3, 2 and 1, so the shadow
      // darkens toward the text.
      p_.setPen(QColor(0, 0, 0, 221 / (ring + 1)));
      for (const QPointF offset : {QPointF(ring, 0), QPointF(-ring, 0), QPointF(0, ring), QPointF(0, -ring)}) {
        p_.drawText(QRectF(topLeft + offset, size), Qt::AlignCenter, text);
      }
    }
    p_.setPen(Qt::white);
    p_.drawText(QRectF(topLeft, size), Qt::AlignCenter, text);
  }

  void paintPaths(const SunMoonPaths& paths) {
    const auto sides = pathLabelSides(paths);
    const auto& palette = common::currentPalette();
    // The moon's path goes first, so the sun's lines, dots and labels lie on top where the two
    // cross.
    paintPath(paths.moonSegments, common::toQColor(palette.moon), sides.moonOutward, paths.hourLabels);
    paintPath(paths.sunSegments, common::toQColor(palette.sun), sides.sunOutward, paths.hourLabels);
  }

  // Works in two passes, all lines and then the dots with their labels, so that no line of this
  // path runs over its own labels. A sample without an hour label shapes the line but gets no dot.
  void paintPath(const std::vector<std::vector<SkyPathPoint>>& segments, const QColor& colour, bool outward,
                 const std::vector<std::string>& hourLabels) {
    const QPen line = roundPen(withAlpha(colour, 196), 2);
    for (const auto& segment : segments) {
      for (std::size_t i = 1; i < segment.size(); ++i) {
        drawSegmentedLine(p_, qt(domePoint(s_, segment[i - 1].azimuth, segment[i - 1].altitude)),
                          qt(domePoint(s_, segment[i].azimuth, segment[i].altitude)), line);
      }
    }
    const double fontSize = 10 * s_.textScaler;
    for (const auto& segment : segments) {
      // Spacing is judged afresh in each segment and against the last label drawn. A label that
      // does not fit is skipped without updating this, so the next one is not measured against a
      // label that is absent.
      std::optional<PlanePoint> lastLabel;
      for (const auto& sample : segment) {
        if (!sample.hourLabel) continue;
        const PlanePoint dot = domePoint(s_, sample.azimuth, sample.altitude);
        p_.setPen(QPen(Qt::white, 1.2));
        p_.setBrush(colour);
        p_.drawEllipse(qt(dot), 3.0, 3.0);
        p_.setBrush(Qt::NoBrush);
        const int hour = *sample.hourLabel;
        // An hour outside the list keeps its dot and loses only the text.
        if (hour < 0 || std::size_t(hour) >= hourLabels.size()) continue;
        // The reference points into the label cache, and a later call may empty that cache, so it
        // must not be kept beyond this iteration.
        const PathLabel& label = pathLabel(QString::fromStdString(hourLabels[std::size_t(hour)]), fontSize, colour);
        const PlanePoint at = hourLabelCentre(dot, s_.centre, outward, label.size.width(), label.size.height());
        if (lastLabel && !hourLabelFits(at, *lastLabel, label.size.height())) continue;
        lastLabel = at;
        p_.setFont(label.font);
        p_.setPen(label.colour);
        // Static text is placed by its top-left corner, hence the shift by half the size from the
        // centre.
        p_.drawStaticText(QPointF(at.x - label.size.width() / 2, at.y - label.size.height() / 2), label.text);
      }
    }
  }

  // A ray whose id has an off-screen anchor follows the anchor's forward direction and returns
  // from that branch even when nothing of it is visible; other rays follow their azimuth.
  // labelsOnly suppresses the line and linesOnly the tag, while the tag's position comes from the
  // clipped line in either case.
  void paintRiseSetRay(const SkyDirectionRay& ray) {
    const QColor colour = QColor::fromRgba(ray.colour);
    if (const auto anchor = s_.offscreenAnchors.find(ray.id); anchor != s_.offscreenAnchors.end()) {
      const auto piece = clipRayToRect(s_.centre, anchor->second.forward, rect_);
      if (!piece) return;
      if (!s_.labelsOnly) drawSegmentedLine(p_, qt(piece->from), qt(piece->to), roundPen(withAlpha(colour, 196), 3));
      if (!s_.linesOnly) paintTag(ray, piece->from, piece->to);
      return;
    }
    const auto segment = riseSetRaySegment(s_, ray.azimuth, rect_);
    if (!segment) return;
    if (!s_.labelsOnly) {
      if (s_.linesOnly) {
        // The near-black copy is drawn first and offset by the hairline on both axes, so only a
        // thin edge of it shows beside the coloured line.
        const QPointF shift(s_.hairline, s_.hairline);
        drawSegmentedLine(p_, qt(segment->from) + shift, qt(segment->to) + shift, roundPen(QColor(0, 0, 0, 240), 4));
        drawSegmentedLine(p_, qt(segment->from), qt(segment->to), roundPen(withAlpha(colour, 240), 4));
      } else {
        drawSegmentedLine(p_, qt(segment->from), qt(segment->to), roundPen(withAlpha(colour, 196), 3));
      }
    }
    if (!s_.linesOnly) paintTag(ray, segment->from, segment->to);
  }

  void paintTag(const SkyDirectionRay& ray, PlanePoint start, PlanePoint end) {
    const QString text = QString::fromStdString(ray.label);
    const double w = tagMetrics_.horizontalAdvance(text);
    const double h = tagMetrics_.height();
    const auto tag = directionTagGeometry(start, end, ray.azimuth, s_.mapBearing, w, h);
    // The tag's shapes are laid out relative to the end of the ray. Translating before rotating
    // makes them turn about that end, and the angle is converted because QPainter rotates in
    // degrees: pi / 2 becomes 90. The restore below keeps this transform from reaching later
    // steps.
    p_.save();
    p_.translate(qt(end));
    p_.rotate(tag.angle * 180 / M_PI);
    p_.setPen(Qt::NoPen);
    p_.setBrush(QColor::fromRgba(ray.colour));
    QPolygonF wedge;
    for (const auto& point : tag.wedge) wedge << qt(point);
    p_.drawPolygon(wedge);
    p_.drawRoundedRect(QRectF(QPointF(tag.capsule.left, tag.capsule.top), QPointF(tag.capsule.right, tag.capsule.bottom)),
                       tag.cornerRadius, tag.cornerRadius);
    p_.setFont(tagFont_);
    p_.setPen(Qt::white);
    p_.drawText(QRectF(tag.textTopLeft.x, tag.textTopLeft.y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    p_.restore();
  }

  void paintMarkers(SkyMarkerList list, const std::vector<SkyMarker>& markers) {
    for (const auto& marker : markers) {
      const QColor colour = skyMarkerRayColour(list, marker);
      // The marker's own ray is the fallback: it is drawn when the marker has no anchor, and also
      // when both anchor pieces miss the visible rectangle. Rise and set rays have no such
      // fallback.
      if (paintMarkerAnchors(marker, colour)) continue;
      if (const auto ray = markerRaySegment(s_, marker.azimuth, marker.altitude, rect_)) {
        drawSegmentedLine(p_, qt(ray->from), qt(ray->to), roundPen(colour, 3));
      }
    }
  }

  // The pieces toward an off-screen camera pin; true when one was drawn.
  bool paintMarkerAnchors(const SkyMarker& marker, const QColor& colour) {
    const auto anchor = s_.offscreenAnchors.find(marker.id);
    if (anchor == s_.offscreenAnchors.end()) return false;
    bool drawn = false;
    // The backward direction is optional and drawn dashed; the forward one is solid. Either may be
    // clipped away without affecting the other.
    if (anchor->second.backward) {
      if (const auto piece = clipRayToRect(s_.centre, *anchor->second.backward, rect_)) {
        p_.setPen(roundPen(colour, 3));
        QVector<QLineF> dashes;
        // The dashes are cut as separate lines, so the pen itself stays solid and one call draws
        // them all.
        for (const auto& dash : dashPieces(piece->from, piece->to)) dashes.append(QLineF(qt(dash.from), qt(dash.to)));
        p_.drawLines(dashes);
        drawn = true;
      }
    }
    if (const auto piece = clipRayToRect(s_.centre, anchor->second.forward, rect_)) {
      drawSegmentedLine(p_, qt(piece->from), qt(piece->to), roundPen(colour, 3));
      drawn = true;
    }
    return drawn;
  }

  // The scene and the painter are held by reference and must outlive this object.
  const PinSkyScene& s_;
  QPainter& p_;
  QSizeF size_;
  ScreenRect rect_;
  // Tags and the sector label share one font: laid out once per paint.
  QFont tagFont_;
  // Built from tagFont_. Members are initialised in the order of declaration, so this must stay
  // below the font.
  QFontMetricsF tagMetrics_;
};

}  // namespace

// Picks a marker's ray colour by the list it belongs to: body and radiant colours come from the
// palette, comet and deep-sky colours are fixed, and planets and stars bring their own.
QColor skyMarkerRayColour(SkyMarkerList list, const SkyMarker& marker) {
  const auto& palette = common::currentPalette();
  QColor colour;
  double opacity = kMarkerOpacity;
  switch (list) {
    case SkyMarkerList::body:
      colour = common::toQColor(marker.bodyKind == SkyBodyKind::sun    ? palette.sun
                                : marker.bodyKind == SkyBodyKind::moon ? palette.moon
                                                                       : palette.milkyWayCore);
      // A body other than the core drops from 0.9 to about 0.24 below the horizon. The negated
      // test also counts a NaN altitude as below.
      if (marker.bodyKind != SkyBodyKind::milkyWayCore && !(marker.altitude >= 0)) opacity = kBelowHorizonOpacity;
      break;
    case SkyMarkerList::radiant: colour = common::toQColor(palette.sun); break;
    case SkyMarkerList::comet: colour = QColor::fromRgb(0xFFD36E); break;
    case SkyMarkerList::deepSky: colour = QColor::fromRgb(marker.isAsteroid ? 0xE0B27A : 0x66E0C8); break;
    case SkyMarkerList::planet:
    case SkyMarkerList::star: colour = QColor::fromRgba(marker.colour); break;
  }
  // This replaces the alpha that a palette or marker colour carried and does not multiply it.
  colour.setAlphaF(float(opacity));
  return colour;
}

void PinSkyOverlayPainter::paint(QPainter& painter, QSizeF size) const {
  // With both flags set a ray would draw neither line nor tag; returning here leaves out the
  // horizon points as well.
  if (scene_.labelsOnly && scene_.linesOnly) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The temporary lives for this statement only, well within the lifetime of the scene and painter
  // it refers to.
  ScenePainter(scene_, painter, size).paint();
  painter.restore();
}

bool PinSkyOverlayPainter::shouldRepaint(const PinSkyOverlayPainter& previous) const {
  return shouldRepaintPinSky(scene_, previous.scene_);
}

}  // namespace orvane::map
