// The label layers of the scene painter: model names, the scene-pin dot, and
// peak and marker callouts placed without overlap.
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/material_icons.h"
#include "viewfinder/painter/label_text_layout.h"
#include "viewfinder/painter/terrain_scene_painter.h"

namespace orvane::viewfinder {

namespace {

const QColor kPillIconColour(0xFF, 0xC1, 0x07);
const QColor kPillTextColour(0x1B, 0x1B, 0x1B);

// Replaces the colour's alpha rather than scaling it.
QColor withAlpha(const QColor& colour, double alpha) {
  QColor c = colour;
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

void fillDisc(QPainter& canvas, QPointF centre, double radius, const QColor& colour) {
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(colour);
  canvas.drawEllipse(centre, radius, radius);
}

void strokeRing(QPainter& canvas, QPointF centre, double radius, double width, const QColor& colour) {
  canvas.setPen(QPen(colour, width));
  canvas.setBrush(Qt::NoBrush);
  canvas.drawEllipse(centre, radius, radius);
}

// The stem is vertical: it keeps the point's x and ends at `toY`, the anchor height chosen for the
// label.
void drawStem(QPainter& canvas, common::PlanePoint from, double toY) {
  canvas.setPen(QPen(withAlpha(Qt::white, 0.68), 1.2));
  canvas.drawLine(QPointF(from.x, from.y), QPointF(from.x, toY));
}

QPointF toQt(common::PlanePoint p) { return {p.x, p.y}; }

// The selected label's mark: a landscape glyph over a downward arrow,
// overlapping by 3.5 px, centred on the point.
void paintExpandGlyph(QPainter& canvas, QPointF centre, const QColor& colour) {
  const LabelTextBlock landscape =
      layoutLabelText(platform::ui::materialIcon("landscape_outlined"), platform::ui::materialIconFont(13), 1e6, 1, false);
  const LabelTextBlock arrow = layoutLabelText(platform::ui::materialIcon("keyboard_arrow_down_rounded"),
                                               platform::ui::materialIconFont(10), 1e6, 1, false);
  // Centres the stacked pair: glyph heights of 13 and 10 make 19.5 px with the overlap, so the top
  // lies 9.75 px above the centre.
  const double top = centre.y() - (landscape.height + arrow.height - 3.5) / 2;
  paintLabelText(canvas, landscape, QPointF(centre.x() - landscape.width / 2, top), colour);
  paintLabelText(canvas, arrow, QPointF(centre.x() - arrow.width / 2, top + landscape.height - 3.5), colour);
}

// The discs are painted from the largest to the smallest, so each leaves a rim of the one below:
// 0.5 px of shadow and 1.1 px of white. The icon's square is about 12.7 px wide inside the 14.8 px
// coloured disc. Without an icon the plain coloured disc remains.
void paintLabelIconDisc(QPainter& canvas, QPointF centre, const QColor& colour, const std::optional<QImage>& icon) {
  fillDisc(canvas, centre, 9, withAlpha(Qt::black, 0.22));
  fillDisc(canvas, centre, 8.5, Qt::white);
  fillDisc(canvas, centre, 7.4, colour);
  if (!icon || icon->isNull()) return;
  const double side = 2 * 7.4 * 0.86;
  // The icon tinted white: its alpha kept, its colour replaced.
  QImage tinted = icon->convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter tint(&tinted);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), Qt::white);
  }
  canvas.save();
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
  canvas.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), tinted);
  canvas.restore();
}

void paintLabelGroundDot(QPainter& canvas, QPointF point) {
  fillDisc(canvas, point, 3.5, withAlpha(Qt::black, 0.28));
  strokeRing(canvas, point, 3.5, 1.6, withAlpha(Qt::white, 0.9));
}

}  // namespace

// Walks the regions backwards, so of two overlapping labels the one recorded last, and thus
// painted on top, is found. Regions with an empty id belong to markers that cannot be selected and
// let the search go on to those beneath.
std::optional<std::string> labelAtPoint(const std::vector<LabelHitRegion>& regions, common::PlanePoint point) {
  for (auto it = regions.rbegin(); it != regions.rend(); ++it) {
    if (it->id.empty()) continue;
    // The selected label's glyph has its own 14 px circle because its centre lies beyond the
    // label's box, even with the box grown by `selectedExtent`.
    if (it->glyphCentre && std::hypot(point.x - it->glyphCentre->x, point.y - it->glyphCentre->y) <= 14) {
      return it->id;
    }
    const double dx = point.x - it->origin.x;
    const double dy = point.y - it->origin.y;
    // Turns the point back by the label's angle about its origin, so the box can be tested as an
    // upright rectangle. With an angle of 90°, a point 10 px below the origin becomes x = 10, y =
    // 0: 10 px along the label.
    const double c = std::cos(-it->angle);
    const double s = std::sin(-it->angle);
    const double x = dx * c - dy * s;
    const double y = dx * s + dy * c;
    const double grow = it->selectedExtent;
    if (x >= -grow && x <= it->width + grow && y >= -grow && y <= it->height + grow) return it->id;
  }
  return std::nullopt;
}

// Each name goes next to its projected anchor, along the projected direction if there is one, else
// upright above it. These labels neither check for overlap nor record a hit region, so they cannot
// be selected and take no room from peaks and markers.
void TerrainScenePainter::drawModelLabels(QPainter& canvas, QSizeF size) {
  if (!in_.showModels || in_.modelLabels.empty()) return;
  const QFont font = labelFont(12 * in_.textScale, 600);
  // A canvas 300 px wide allows 120 px of text; from 450 px on the limit stays at 180.
  const double maxWidth = std::min(0.4 * size.width(), 180.0);
  const QColor box = withAlpha(Qt::black, 0.55);
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  for (const ModelLabel& label : in_.modelLabels) {
    if (label.text.empty()) continue;
    const auto a = projectWorldPoint(projection_, label.anchor.east, label.anchor.north, label.anchor.up);
    if (!a || !isNearCanvas(*a, size.width(), size.height())) continue;
    const LabelTextBlock text = layoutLabelText(QString::fromStdString(label.text), font, maxWidth, 2, true);
    std::optional<common::PlanePoint> d;
    if (label.direction) d = projectWorldPoint(projection_, label.direction->east, label.direction->north, label.direction->up);
    // A direction that cannot be projected, or that shrinks to under a pixel on screen, gives no
    // usable angle; the label is then drawn upright. The test also keeps the divisions by `e` away
    // from zero.
    const double e = d ? std::hypot(d->x - a->x, d->y - a->y) : 0;
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(box);
    if (d && e >= 1) {
      const double ux = (d->x - a->x) / e;
      const double uy = (d->y - a->y) / e;
      double angle = std::atan2(uy, ux);
      // Text is never upside down.
      if (angle > std::numbers::pi / 2) angle -= std::numbers::pi;
      if (angle < -std::numbers::pi / 2) angle += std::numbers::pi;
      const double hw = (text.width + 10) / 2;
      const double hh = (text.height + 6) / 2;
      canvas.save();
      // The box is centred behind the anchor, opposite to the direction, with its near end 12 px
      // away: text 90 px wide gives hw = 50 and a centre 62 px off. `ux` and `uy` keep the
      // direction from before the flip, so turning the text does not move the box to the other
      // side.
      canvas.translate(a->x - ux * (hw + 12), a->y - uy * (hw + 12));
      canvas.rotate(angle * 180 / std::numbers::pi);
      canvas.drawRoundedRect(QRectF(-hw, -hh, 2 * hw, 2 * hh), 5, 5);
      paintLabelText(canvas, text, QPointF(-text.width / 2, -text.height / 2), Qt::white);
      canvas.restore();
    } else {
      // The text ends 24 px above the anchor and the box, with its 3 px margin, 21 px above it.
      const double top = a->y - 24 - text.height;
      canvas.drawRoundedRect(QRectF(a->x - text.width / 2 - 5, top - 3, text.width + 10, text.height + 6), 5, 5);
      paintLabelText(canvas, text, QPointF(a->x - text.width / 2, top), Qt::white);
    }
  }
  canvas.restore();
}

void TerrainScenePainter::drawScenePinDot(QPainter& canvas, QSizeF size) {
  if (in_.sceneDotMode == ViewfinderSceneDotMode::off || !in_.scenePinPoint) return;
  const ScenePoint& p = in_.scenePinPoint->point;
  // Goes through camera space so that a pin behind the camera is dropped before it is projected.
  const CameraPoint c = toCameraPoint(projection_, p.east, p.north, p.up);
  if (!isInFrontOfCamera(projection_, c)) return;
  const common::PlanePoint s = projectCameraPoint(projection_, c);
  if (!isNearCanvas(s, size.width(), size.height())) return;
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  fillDisc(canvas, toQt(s), 6, withAlpha(QColor(0xE5, 0x39, 0x35), 0.5));
  strokeRing(canvas, toQt(s), 6, 1.6, withAlpha(Qt::white, 0.9));
  canvas.restore();
}

// Peaks are tried in the order of `in_.peaks`, and an earlier one keeps its room against later
// ones. Only labels that were placed count towards the limit, so peaks that are off the canvas or
// crowded out do not use it up.
void TerrainScenePainter::drawPeakLabels(QPainter& canvas, QSizeF size, std::vector<LabelFootprint>& footprints) {
  if (!in_.showPeaks || in_.peaks.empty()) return;
  const bool us = usUnits_;
  int drawn = 0;
  for (const VisiblePeak& peak : in_.peaks) {
    if (drawn >= kMaxLabelsPerKind) break;
    const auto p = projectWorldPoint(projection_, peak.east, peak.north, peak.up);
    if (!p || !isNearCanvas(*p, size.width(), size.height())) continue;
    // The prefix keeps peak ids apart from marker ids in the shared hit regions and in
    // `selectedLabelId`. A peak without an id is drawn but cannot be selected.
    const std::optional<std::string> id =
        peak.id.empty() ? std::nullopt : std::optional<std::string>("peak:" + peak.id);
    if (drawCalloutLabel(canvas, size, *p, peakLabelText(peak.name, peak.elevation, us), footprints,
                         labelStemLength(peak.distance), id, 7, 7)) {
      ++drawn;
    }
  }
}

// Markers follow the same placing rules as peaks, with a count of their own. A marker without text
// is skipped as a callout but still drawn as a pill, which then shrinks to its icon.
void TerrainScenePainter::drawMarkerLabels(QPainter& canvas, QSizeF size, std::vector<LabelFootprint>& footprints) {
  if (!in_.showLabels || in_.labelPoints.empty()) return;
  int drawn = 0;
  for (const SceneLabelPoint& label : in_.labelPoints) {
    if (drawn >= kMaxLabelsPerKind) break;
    if (!label.visible) continue;
    const auto p = projectWorldPoint(projection_, label.east, label.north, label.up);
    if (!p || !isNearCanvas(*p, size.width(), size.height())) continue;
    const std::optional<std::string> id = label.id ? std::optional<std::string>("marker:" + *label.id) : std::nullopt;
    bool placed = false;
    if (!label.pill) {
      if (label.text.empty()) continue;
      placed = drawCalloutLabel(canvas, size, *p, label.text, footprints,
                                labelStemLength(std::hypot(label.east, label.north)), id, 3, 5);
    } else {
      placed = drawPillLabel(canvas, size, label, *p, footprints, id);
    }
    if (placed) ++drawn;
  }
}

// Measures the text first, because the box, the anchor and the overlap test all depend on its
// size. A label that finds no room returns false before anything is drawn or recorded; true means
// it was drawn and its footprint now blocks later labels.
bool TerrainScenePainter::drawCalloutLabel(QPainter& canvas, QSizeF size, common::PlanePoint point, const std::string& text,
                                           std::vector<LabelFootprint>& footprints, double stemLength,
                                           const std::optional<std::string>& id, double gapBefore, double gapAfter) {
  const bool selected = id && in_.selectedLabelId && *id == *in_.selectedLabelId;
  const LabelTextBlock block = layoutLabelText(QString::fromStdString(text), labelFont(13, 700), 260, 2, false);
  const double w = block.width + 18;
  const double h = block.height + 10;
  // A selected label is lengthened to hold the glyph: a peak with w = 100 and gaps of 7 gets 7 +
  // 100 + 16 + 7 = 130 px.
  const double b = selected ? gapBefore + w + 16 + gapAfter : w;
  const double anchor = labelAnchorY(point.y, stemLength, in_.labelTopMargin, labelRise(b, h), size.height());
  const common::PlanePoint origin{point.x - 8, anchor - 2};
  const LabelFootprint footprint = rotatedLabelFootprint(origin, b, h);
  // The selected label is drawn even where it overlaps, yet its footprint is still recorded, so
  // labels placed after it keep clear.
  if (!selected && overlapsPlacedLabel(footprints, footprint)) return false;
  footprints.push_back(footprint);

  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  drawStem(canvas, point, anchor);
  canvas.save();
  canvas.translate(origin.x, origin.y);
  canvas.rotate(kLabelAngle * 180 / std::numbers::pi);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(withAlpha(Qt::black, 0.55));
  canvas.drawRoundedRect(QRectF(0, 0, b, h), 7, 7);
  paintLabelText(canvas, block, QPointF(9, 5), Qt::white);
  canvas.restore();
  std::optional<common::PlanePoint> glyph;
  if (selected) {
    // The canvas rotation is already undone, so the offset is rotated by hand and the glyph itself
    // stays upright.
    glyph = rotateLabelOffset(origin, {gapBefore + w + 8, h / 2});
    paintExpandGlyph(canvas, toQt(*glyph), Qt::white);
  }
  canvas.restore();
  if (!id) return true;
  // The region keeps the unlengthened width `w`; the added end is reached through the glyph's
  // circle and the 8 px growth.
  hitRegions_.push_back({*id, origin, w, h, kLabelAngle, glyph, selected ? 8.0 : 0.0});
  return true;
}

// Draws either a tilted pill with icon and text or, when the trimmed text is empty, an upright
// icon disc on the stem. Both obey the overlap rule of the callouts, but a false result may still
// leave the ground dot on the canvas.
bool TerrainScenePainter::drawPillLabel(QPainter& canvas, QSizeF size, const SceneLabelPoint& label, common::PlanePoint point,
                                        std::vector<LabelFootprint>& footprints, const std::optional<std::string>& id) {
  const bool selected = id && in_.selectedLabelId && *id == *in_.selectedLabelId;
  const QColor colour = label.colour ? *label.colour : kPillIconColour;
  const double stem = labelStemLength(std::hypot(label.east, label.north));
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  // The ground dot stays even when the label loses its place.
  paintLabelGroundDot(canvas, toQt(point));
  const QString text = QString::fromStdString(label.text).trimmed();
  if (!text.isEmpty()) {
    const LabelTextBlock block = layoutLabelText(text, labelFont(13, 700), 240, 2, true);
    // At least 21 px, so the 18 px icon disc fits. Of the 35 px added to the width, 26 lie before
    // the text, for the disc, and 9 after it.
    const double h = std::max(block.height + 10, 21.0);
    const double w = block.width + 35;
    const double b = selected ? w + 24 : w;
    const double anchor = labelAnchorY(point.y, stem, in_.labelTopMargin, labelRise(b, h), size.height());
    const common::PlanePoint origin{point.x - 8, anchor - 2};
    const LabelFootprint footprint = rotatedLabelFootprint(origin, b, h);
    if (!selected && overlapsPlacedLabel(footprints, footprint)) {
      canvas.restore();
      return false;
    }
    footprints.push_back(footprint);
    drawStem(canvas, point, anchor);
    canvas.save();
    canvas.translate(origin.x, origin.y);
    canvas.rotate(kLabelAngle * 180 / std::numbers::pi);
    const QRectF pill(0, 0, b, h);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(withAlpha(Qt::white, 0.95));
    canvas.drawRoundedRect(pill, h / 2, h / 2);
    canvas.setPen(QPen(withAlpha(Qt::black, 0.18), 1.0));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRoundedRect(pill, h / 2, h / 2);
    paintLabelText(canvas, block, QPointF(26, (h - block.height) / 2), kPillTextColour);
    canvas.restore();
    std::optional<common::PlanePoint> glyph;
    if (selected) {
      glyph = rotateLabelOffset(origin, {3 + w + 8, h / 2});
      paintExpandGlyph(canvas, toQt(*glyph), kPillTextColour);
    }
    // Painted after the rotation is undone, so the icon stays upright on the tilted pill. Its disc
    // spans 3.5 to 21.5 px along the pill, clear of the text that starts at 26.
    paintLabelIconDisc(canvas, toQt(rotateLabelOffset(origin, {12.5, h / 2})), colour, label.icon);
    canvas.restore();
    hitRegions_.push_back({id.value_or(""), origin, w, h, kLabelAngle, glyph, selected ? 8.0 : 0.0});
    return true;
  }

  // An icon-only marker: a disc on the stem.
  const double anchor = std::min(std::max(point.y - stem, 23.0), size.height() - 18);
  const QPointF disc(point.x, anchor - 8.5);
  // The footprint is the disc's box with 2 px to spare on each side, 21 px square.
  const LabelFootprint footprint =
      boxLabelFootprint({disc.x() - 8.5 - 2, disc.y() - 8.5 - 2, disc.x() + 8.5 + 2, disc.y() + 8.5 + 2});
  if (!selected && overlapsPlacedLabel(footprints, footprint)) {
    canvas.restore();
    return false;
  }
  footprints.push_back(footprint);
  drawStem(canvas, point, anchor);
  paintLabelIconDisc(canvas, disc, colour, label.icon);
  std::optional<common::PlanePoint> glyph;
  if (selected) {
    glyph = common::PlanePoint{point.x + 19.5, disc.y()};
    fillDisc(canvas, toQt(*glyph), 9.5, withAlpha(Qt::black, 0.68));
    paintExpandGlyph(canvas, toQt(*glyph), Qt::white);
  }
  canvas.restore();
  // Nothing is tilted in this form, so the region is the 17 px square around the disc with angle
  // 0.
  hitRegions_.push_back({id.value_or(""), {point.x - 8.5, disc.y() - 8.5}, 17, 17, 0, glyph, selected ? 8.0 : 0.0});
  return true;
}

}  // namespace orvane::viewfinder
