/*
 * Measures and places the texts, logo, dividers and QR plate of a photo's information card, then
 * paints them. Each layout's constructor fixes the texts and heights in multiples of the unit, so
 * a caller can size its picture from `footerHeight` before painting. `geometry` turns those
 * measures into positions from the card's top, and `paint` asks it for them and draws. The
 * constructor's gaps and those in `geometry` repeat the same numbers and have to change together,
 * or the content no longer fits the reserved height.
 */
#include "map/surface/capture_card_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

const QColor kInk(kCaptureCardInk);
const QColor kLightGrey(0x9A, 0xA0, 0xA8);
const QColor kGrey(0x6B, 0x71, 0x7A);

// Keeps the alpha byte of the value, which the plain QColor constructor from a QRgb ignores; a row
// colour therefore needs its alpha set to be visible.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

QString text(const std::string& value) { return QString::fromStdString(value); }

// The separator belongs to the lens run, so a title without a lens text ends cleanly after the
// date.
CaptureCardText titleOf(const CaptureCardContent& content, double u, std::optional<double> maxWidth) {
  std::vector<CaptureCardText::Run> runs{{text(content.dateTimeText), 14 * u, 600, kInk}};
  if (!content.lensText.empty()) runs.push_back({" · " + text(content.lensText), 14 * u, 600, kLightGrey});
  return CaptureCardText(std::move(runs), maxWidth);
}

std::optional<CaptureCardText> subtitleOf(const CaptureCardContent& content, double u, double maxWidth) {
  if (!content.coordinatesText || content.coordinatesText->empty()) return std::nullopt;
  return CaptureCardText({{text(*content.coordinatesText), 12 * u, 400, kGrey}}, maxWidth);
}

// The logo is stretched to the box whatever its proportions, and the rounded path clips its
// corners; at 15 units wide the radius is 4.2 units. Save and restore keep that clip from cutting
// off everything painted afterwards.
void paintLogoBox(QPainter& painter, const QRectF& box, const std::optional<QImage>& logo) {
  QPainterPath rounded;
  const double radius = 0.28 * box.width();
  rounded.addRoundedRect(box, radius, radius);
  if (!logo || logo->isNull()) {
    painter.fillPath(rounded, QColor(kCaptureCardLogoFallback));
    return;
  }
  painter.save();
  painter.setClipPath(rounded);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(box, *logo);
  painter.restore();
}

}  // namespace

// Lays the runs out from left to right and keeps the largest ascent and descent, so runs of
// different sizes share one baseline. An empty run still adds its font's height, which means a
// line with empty text takes up space.
CaptureCardText::CaptureCardText(std::vector<Run> runs, std::optional<double> maxWidth) {
  double ascent = 0;
  double descent = 0;
  for (Run& run : runs) {
    QFont font;
    // Qt needs a pixel size above zero, so a very small unit is held at 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(run.size))));
    font.setWeight(static_cast<QFont::Weight>(run.weight));
    const QFontMetricsF metrics(font);
    QString shown = run.text;
    if (maxWidth) {
      // Each run may use only what the earlier ones left: with a limit of 100 and a first run 70
      // wide, the second is cut to fit 30.
      const double room = std::max(0.0, *maxWidth - width_);
      if (metrics.horizontalAdvance(shown) > room) shown = metrics.elidedText(shown, Qt::ElideRight, room);
    }
    const double width = metrics.horizontalAdvance(shown);
    ascent = std::max(ascent, metrics.ascent());
    descent = std::max(descent, metrics.descent());
    width_ += width;
    runs_.push_back({shown, font, run.colour, width});
  }
  ascent_ = ascent;
  height_ = ascent + descent;
}

QString CaptureCardText::plainText() const {
  QString all;
  for (const Laid& run : runs_) all += run.text;
  return all;
}

void CaptureCardText::paint(QPainter& painter, QPointF at) const {
  double x = at.x();
  for (const Laid& run : runs_) {
    painter.setFont(run.font);
    painter.setPen(run.colour);
    // drawText takes the baseline, not the top, hence the added ascent.
    painter.drawText(QPointF(x, at.y() + ascent_), run.text);
    x += run.width;
  }
}

// The unit only sets the border, which is at least one pixel wide; everything else scales with the
// plate. A plate of 60 units leaves 3.6 units on each side and so draws the code 52.8 units wide.
void paintCaptureCardQrPlate(QPainter& painter, const QRectF& plate, const QImage& qr, double unit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = 0.14 * plate.width();
  const double border = std::max(1.0, unit);
  painter.setPen(QPen(QColor(kCaptureCardQrBorder), border));
  painter.setBrush(QColor(kCaptureCardWhite));
  painter.drawRoundedRect(plate, radius, radius);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double inset = 0.06 * plate.width();
  painter.drawImage(plate.adjusted(inset, inset, -inset, -inset), qr);
  painter.restore();
}

CaptureCardRowLayout::CaptureCardRowLayout(const CaptureCardContent& content, double u, double width)
    : unit(u), cardWidth(width) {
  title = titleOf(content, u, std::nullopt);
  // Only the coordinates are limited here, to 0.36 of the card's width; the title keeps its full
  // length and can widen the left block, leaving less room for the rows.
  subtitle = subtitleOf(content, u, 0.36 * width);
  for (const CaptureCardRow& row : content.rows) {
    rows.push_back({CaptureCardText({{text(row.label), 11 * u, 600, argb(row.colour)}}),
                    CaptureCardText({{text(row.value), 12.5 * u, 500, kInk}}),
                    CaptureCardText({{text(row.detail), 11 * u, 400, kGrey}})});
    // The gaps of 4 and 2 units are the ones `geometry` puts between the three lines.
    maxRowHeight = std::max(maxRowHeight, rows.back()[0].height() + 4 * u + rows.back()[1].height() + 2 * u +
                                              rows.back()[2].height());
  }
  qrSize = 60 * u;
  dividerWidth = std::max(1.0, u);
  // The 22 units are the logo's 15 and a gap of 7, which is why the title starts at 35 when the
  // block starts at 13.
  leftBlockWidth = std::max(22 * u + title.width(), subtitle ? subtitle->width() : 0.0);
  textBlockHeight = title.height() + (subtitle ? 6 * u + subtitle->height() : 0.0);
  // The QR size counts whether or not a code will be painted, so the footer height is known before
  // the code exists and stays the same without it.
  contentHeight = std::max({textBlockHeight, maxRowHeight, qrSize});
  footerHeight = 12 * u + contentHeight + 14 * u;
}

// Works from the left edge to the first divider and from the right edge inwards past the plate;
// the rows share what remains between. Without a code there is no plate or second divider, and the
// rows spread into that space.
CaptureCardGeometry CaptureCardRowLayout::geometry(bool withQr, double y0) const {
  const double u = unit;
  CaptureCardGeometry g;
  const double t = y0 + 12 * u;
  // The text block is centred in the content height, and the logo is centred on the title line
  // rather than on the block.
  const double tb = t + (contentHeight - textBlockHeight) / 2;
  g.logoBox = QRectF(13 * u, tb + (title.height() - 15 * u) / 2, 15 * u, 15 * u);
  g.titleAt = QPointF(35 * u, tb);
  if (subtitle) g.subtitleAt = QPointF(13 * u, tb + title.height() + 6 * u);
  const double firstDivider = 13 * u + leftBlockWidth + 14 * u;
  g.dividers.push_back(QRectF(firstDivider, t, dividerWidth, contentHeight));
  const double areaLeft = firstDivider + dividerWidth + 14 * u;
  double areaRight = cardWidth - 13 * u;
  if (withQr && qrSize > 0) {
    const double plateLeft = cardWidth - 13 * u - qrSize;
    const double secondDivider = plateLeft - 14 * u - dividerWidth;
    g.dividers.push_back(QRectF(secondDivider, t, dividerWidth, contentHeight));
    areaRight = secondDivider - 14 * u;
    g.qrPlate = QRectF(plateLeft, t + (contentHeight - qrSize) / 2, qrSize, qrSize);
  }
  // When the left block and the plate leave no room, `rowLines` stays empty and the rows are not
  // drawn.
  if (!rows.empty() && areaRight > areaLeft) {
    const double column = (areaRight - areaLeft) / static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Columns are equally wide whatever their texts: three rows in 300 units are centred at 50,
      // 150 and 250 from the area's left edge.
      const double centre = areaLeft + column * (static_cast<double>(i) + 0.5);
      const auto& lines = rows[i];
      // Every row starts at the same height, taken from the tallest one, so the labels line up
      // across the columns.
      const double first = t + (contentHeight - maxRowHeight) / 2;
      const double second = first + lines[0].height() + 4 * u;
      const double third = second + lines[1].height() + 2 * u;
      g.rowLines.push_back({QPointF(centre - lines[0].width() / 2, first), QPointF(centre - lines[1].width() / 2, second),
                            QPointF(centre - lines[2].width() / 2, third)});
    }
  }
  return g;
}

void CaptureCardRowLayout::paint(QPainter& painter, const std::optional<QImage>& logo, const std::optional<QImage>& qr,
                                 double y0) const {
  const bool withQr = qr && !qr->isNull();
  const CaptureCardGeometry g = geometry(withQr, y0);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintLogoBox(painter, g.logoBox, logo);
  title.paint(painter, g.titleAt);
  if (subtitle && g.subtitleAt) subtitle->paint(painter, *g.subtitleAt);
  for (const QRectF& divider : g.dividers) painter.fillRect(divider, QColor(kCaptureCardDivider));
  // Counts the placed rows, not the stored ones, because `geometry` may have placed none.
  for (std::size_t i = 0; i < g.rowLines.size(); ++i) {
    for (std::size_t line = 0; line < 3; ++line) rows[i][line].paint(painter, g.rowLines[i][line]);
  }
  if (withQr && g.qrPlate) paintCaptureCardQrPlate(painter, *g.qrPlate, *qr, unit);
  painter.restore();
}

CaptureCardStackedLayout::CaptureCardStackedLayout(const CaptureCardContent& content, double u, double width)
    : unit(u), cardWidth(width) {
  // The texts share the width beside the QR plate at its smallest.
  const double textWidth = std::max(0.0, width - 26 * u - 58 * u - 14 * u);
  // On a card 420 units wide the texts get 420 - 26 - 58 - 14 = 322 units, and the title 300 of
  // them after the logo's 22.
  title = titleOf(content, u, std::max(0.0, textWidth - 22 * u));
  subtitle = subtitleOf(content, u, textWidth);
  // The aim line is always laid out, so an empty aim text still takes the height of one line.
  aimLine = CaptureCardText({{text(content.aimText), 12 * u, 500, kInk}}, textWidth);
  double tallest = 0;
  for (const CaptureCardRow& row : content.rows) {
    // A little smaller than the row card's lines: four rows share one line
    // of a portrait card.
    rows.emplace_back(std::vector<CaptureCardText::Run>{{text(row.label), 9.5 * u, 600, argb(row.colour)},
                                                        {" " + text(row.value), 9.5 * u, 500, kGrey},
                                                        {" " + text(row.detail), 9.5 * u, 400, kGrey}});
    tallest = std::max(tallest, rows.back().height());
  }
  const double textBlock = title.height() + 6 * u + (subtitle ? subtitle->height() + 4 * u : 0.0) + aimLine.height();
  // The plate grows with the texts beside it but is never below 58 units, so the header is exactly
  // as high as the plate.
  qrSize = std::max(58 * u, textBlock);
  headerHeight = qrSize;
  dividerWidth = std::max(1.0, u);
  // Without rows the divider and its gaps drop out too: a header of 58 units then gives a footer
  // of 11 + 58 + 12 = 81.
  footerHeight = 11 * u + headerHeight + (rows.empty() ? 0.0 : 9 * u + dividerWidth + 8 * u + tallest) + 12 * u;
}

// Stacks title, coordinates and aim line downwards; missing coordinates let the aim line move up
// into their place. The rows stay below the full header even when no code is shown.
CaptureCardGeometry CaptureCardStackedLayout::geometry(bool withQr, double y0) const {
  const double u = unit;
  CaptureCardGeometry g;
  const double t = y0 + 11 * u;
  g.logoBox = QRectF(13 * u, t + (title.height() - 15 * u) / 2, 15 * u, 15 * u);
  g.titleAt = QPointF(35 * u, t);
  double y = t + title.height() + 6 * u;
  if (subtitle) {
    g.subtitleAt = QPointF(13 * u, y);
    y += subtitle->height() + 4 * u;
  }
  g.aimAt = QPointF(13 * u, y);
  if (withQr && qrSize > 0) {
    g.qrPlate = QRectF(cardWidth - 13 * u - qrSize, t + (headerHeight - qrSize) / 2, qrSize, qrSize);
  }
  if (!rows.empty()) {
    const double dividerY = t + headerHeight + 9 * u;
    g.dividers.push_back(QRectF(13 * u, dividerY, cardWidth - 26 * u, dividerWidth));
    double total = 0;
    for (const CaptureCardText& row : rows) total += row.width();
    // The free width is shared out between the rows so that the last one ends at the right margin:
    // 394 units with four rows totalling 334 leave 60, so 20 per gap. A single row gets no gap,
    // which also avoids dividing by zero, and rows that are too wide follow each other without
    // one.
    const double gap = rows.size() > 1 ? std::max(0.0, (cardWidth - 26 * u - total) / static_cast<double>(rows.size() - 1))
                                       : 0.0;
    double x = 13 * u;
    for (const CaptureCardText& row : rows) {
      g.rowLines.push_back({QPointF(x, dividerY + dividerWidth + 8 * u)});
      x += row.width() + gap;
    }
  }
  return g;
}

void CaptureCardStackedLayout::paint(QPainter& painter, const std::optional<QImage>& logo,
                                     const std::optional<QImage>& qr, double y0) const {
  const bool withQr = qr && !qr->isNull();
  const CaptureCardGeometry g = geometry(withQr, y0);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintLogoBox(painter, g.logoBox, logo);
  title.paint(painter, g.titleAt);
  if (subtitle && g.subtitleAt) subtitle->paint(painter, *g.subtitleAt);
  if (g.aimAt) aimLine.paint(painter, *g.aimAt);
  if (withQr && g.qrPlate) paintCaptureCardQrPlate(painter, *g.qrPlate, *qr, unit);
  for (const QRectF& divider : g.dividers) painter.fillRect(divider, QColor(kCaptureCardDivider));
  for (std::size_t i = 0; i < g.rowLines.size(); ++i) rows[i].paint(painter, g.rowLines[i][0]);
  painter.restore();
}

}  // namespace orvane::map
