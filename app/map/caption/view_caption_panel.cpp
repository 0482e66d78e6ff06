/*
 * Turns an encoded image into a new one with a caption panel below it. The entry point decodes and
 * rotates the image, derives scale and panel width from the turned size, and builds one of two
 * layouts, whose measured height fixes the canvas size. Only then is the canvas made, the image
 * painted and the matching draw function run. Panel coordinates are canvas pixels, with y counted
 * from the `top` passed in.
 */
#include "map/caption/view_caption_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "map/caption/caption_text_layout.h"
#include "map/caption/core/caption_layouts.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

const QColor kRuleColour(0xE3, 0xE3, 0xE3);

// Lays the text out again from the same spans and width limit the layout kept, so the drawn lines
// should fill the space reserved from `size`.
void drawText(QPainter& painter, const LaidOutCaptionText& text, QPointF topLeft) {
  CaptionTextLayout(text.text, text.maxWidth).draw(painter, topLeft);
}

void drawBadge(QPainter& painter, const QImage& badge, QRectF box) {
  if (badge.isNull()) return;
  painter.drawImage(box, badge);
}

void drawThumbnail(QPainter& painter, const std::optional<QImage>& thumbnail, QRectF box, double s) {
  if (!thumbnail || thumbnail->isNull()) return;
  // Fill the square, cropping the longer side.
  const QSizeF size = thumbnail->size();
  // The larger ratio makes the picture cover the box. A 400 x 200 thumbnail in a 100 x 100 box
  // gives max(0.25, 0.5) = 0.5, so a 200 x 200 piece starting at (100, 0) is shown.
  const double scale = std::max(box.width() / size.width(), box.height() / size.height());
  const QSizeF shown(box.width() / scale, box.height() / scale);
  const QRectF source(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown);
  QPainterPath clip;
  clip.addRoundedRect(box, 6 * s, 6 * s);
  // The rounded clip must not outlive this picture, or later texts and rules would be cut to it.
  painter.save();
  painter.setClipPath(clip);
  painter.drawImage(box, *thumbnail, source);
  painter.restore();
}

void drawWide(QPainter& painter, const WideCaptionLayout& layout, double top, const std::optional<QImage>& thumbnail,
              const QImage& badge) {
  const double s = layout.scale;
  const double W = layout.panelWidth;
  const double contentTop = top + 12 * s;
  const double header = contentTop + (layout.contentHeight - layout.headerHeight) / 2;
  drawBadge(painter, badge, QRectF(13 * s, header + (layout.title.size.height - 15 * s) / 2, 15 * s, 15 * s));
  // The 15 s badge and a 7 s gap make up the 22 s before the title; the space stays even when the
  // badge is null.
  drawText(painter, layout.title, {13 * s + 22 * s, header});
  if (layout.placeLine) drawText(painter, *layout.placeLine, {13 * s, header + layout.title.size.height + 6 * s});

  const double left = 13 * s + layout.headerWidth + 14 * s;
  const double thumbLeft = W - 13 * s - layout.thumbnailSide;
  const double right = thumbLeft - 14 * s;
  painter.fillRect(QRectF(left, contentTop, layout.ruleWidth, layout.contentHeight), kRuleColour);
  painter.fillRect(QRectF(right, contentTop, layout.ruleWidth, layout.contentHeight), kRuleColour);
  drawThumbnail(painter, thumbnail,
                QRectF(thumbLeft, contentTop + (layout.contentHeight - layout.thumbnailSide) / 2, layout.thumbnailSide,
                       layout.thumbnailSide),
                s);
  // The columns spread evenly between the separators: equal gaps around each.
  std::vector<double> widths;
  double total = 0;
  for (const auto& column : layout.columns) {
    widths.push_back(std::max({column.label.size.width, column.value.size.width, column.detail.size.width}));
    total += widths.back();
  }
  const double room = right - (left + layout.ruleWidth);
  // One more gap than columns, which also keeps the divisor above zero. With room 300 and widths
  // 60, 80 and 40 the gap is 120 / 4 = 30, so the columns start 30, 120 and 230 past the rule.
  const double gap = (room - total) / static_cast<double>(layout.columns.size() + 1);
  double x = left + layout.ruleWidth + gap;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const auto& column = layout.columns[i];
    double y = contentTop + (layout.contentHeight - column.height) / 2;
    drawText(painter, column.label, {x, y});
    y += column.label.size.height + 4 * s;
    drawText(painter, column.value, {x, y});
    y += column.value.size.height + 2 * s;
    drawText(painter, column.detail, {x, y});
    x += widths[i] + gap;
  }
}

void drawCompact(QPainter& painter, const CompactCaptionLayout& layout, double top,
                 const std::optional<QImage>& thumbnail, const QImage& badge) {
  const double s = layout.scale;
  const double W = layout.panelWidth;
  double y = top + 11 * s;
  // Kept because `y` moves on with the texts, while the thumbnail and the separator are placed
  // from the column's top.
  const double columnTop = y;
  drawBadge(painter, badge, QRectF(13 * s, y + (layout.title.size.height - 15 * s) / 2, 15 * s, 15 * s));
  drawText(painter, layout.title, {13 * s + 22 * s, y});
  y += layout.title.size.height + 6 * s;
  if (layout.placeLine) {
    drawText(painter, *layout.placeLine, {13 * s, y});
    y += layout.placeLine->size.height + 4 * s;
  }
  drawText(painter, layout.notes, {13 * s, y});
  drawThumbnail(painter, thumbnail,
                QRectF(W - 13 * s - layout.thumbnailSide, columnTop, layout.thumbnailSide, layout.thumbnailSide), s);
  if (layout.metricLines.empty()) return;
  const double rule = columnTop + layout.columnHeight + 9 * s;
  painter.fillRect(QRectF(13 * s, rule, W - 26 * s, layout.ruleWidth), kRuleColour);
  const double linesTop = rule + layout.ruleWidth + 8 * s;
  // Spread evenly across the width: equal gaps around each line.
  double total = 0;
  for (const auto& line : layout.metricLines) total += line.size.width;
  // At least 6 s apart, even where the lines then run past the right edge.
  const double gap = std::max(6 * s, (W - 26 * s - total) / static_cast<double>(layout.metricLines.size() + 1));
  double x = 13 * s + gap;
  for (const auto& line : layout.metricLines) {
    drawText(painter, line, {x, linesTop});
    x += line.size.width + gap;
  }
}

}  // namespace

QByteArray drawViewCaptionPanel(const QByteArray& encoded, const ViewCaption& caption, const CaptionImageEncoder& encoder,
                                const std::optional<QImage>& thumbnail, const QImage& badge, int quarterTurns) {
  QImage image = QImage::fromData(encoded);
  if (image.isNull()) {
    platform::logLine("[caption] the captured view does not decode; exported without its caption");
    return encoded;
  }
  // In C++ the remainder keeps the sign, so adding 4 brings negative turns into 0 to 3: -1 becomes
  // 3, or 270 degrees clockwise.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (turns != 0) image = image.transformed(QTransform().rotate(90.0 * turns));
  // Tested after the turn, so an image without a title is still encoded again with its rotation.
  if (caption.title.empty()) {
    const QByteArray plain = encoder(image);
    return plain.isEmpty() ? encoded : plain;
  }
  // Measured after the turn, since an odd number of turns swaps width and height. An 800 x 600
  // image gives s = 1.5, W = 830 and a margin of 15 at each side.
  const double s = std::min(image.width(), image.height()) / 400.0;
  const double W = image.width() + 20 * s;
  const double margin = 10 * s;
  const bool wide = image.width() > image.height();
  std::optional<WideCaptionLayout> wideLayout;
  std::optional<CompactCaptionLayout> compactLayout;
  double panelHeight = 0;
  if (wide) {
    wideLayout.emplace(caption, s, W, &CaptionTextLayout::measure);
    panelHeight = wideLayout->panelHeight;
  } else {
    compactLayout.emplace(caption, s, W, &CaptionTextLayout::measure);
    panelHeight = compactLayout->panelHeight;
  }
  // Rounding up keeps a fractional last column or row from being cut off. The height counts one
  // margin, above the image, because the panel starts right at its lower edge.
  QImage canvas(static_cast<int>(std::ceil(W)), static_cast<int>(std::ceil(margin + image.height() + panelHeight)),
                QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill must come before any painting.
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPointF(margin, margin), image);
  const double panelTop = margin + image.height();
  if (wideLayout) {
    drawWide(painter, *wideLayout, panelTop, thumbnail, badge);
  } else {
    drawCompact(painter, *compactLayout, panelTop, thumbnail, badge);
  }
  painter.end();
  const QByteArray result = encoder(canvas);
  return result.isEmpty() ? encoded : result;
}

}  // namespace orvane::map
