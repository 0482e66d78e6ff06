/*
 * Paints the pin card of a shot as a PNG and can also measure that card without painting it. Both
 * paths take their text metrics and row heights from the same layout routine, so a measured card
 * and a drawn one agree in size. Drawing first asks a cache shared by the whole process, and on a
 * miss paints from back to front: shadow, bubble, band, outline, texts, tip dot, badge. The cache
 * has no lock, so calls have to come from one thread.
 */
#include "planning/map_overlays/plan_shot_marker_image.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "common/settings/theme_platform.h"
#include "platform/ui/box_blur.h"

namespace orvane::planning {
namespace {

// Font sizes in logical pixels at text scale 1. kMargin is the empty border around the bubble that
// the blurred shadow spreads into; twice 9 gives the 18 added to the card's width.
constexpr double kDatePx = 9.5;
constexpr double kTimePx = 13;
constexpr double kBadgePx = 9;
constexpr double kMargin = 9;

// Metrics and drawing both on a QImage, whose 96 dpi makes a point 4/3 pixel
// whatever the screen says.
const QImage& metricsDevice() {
  static const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
  return device;
}

QFont labelFont(double pixelSize, int weight, double letterSpacing = 0) {
  QFont font;
  if (const auto family = common::appFontFamily()) font.setFamilies({QString::fromStdString(*family), font.family()});
  font.setPointSizeF(pixelSize * 72.0 / 96.0);
  font.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

// All lengths are logical pixels; the pixel ratio comes in only when painting.
struct Layout {
  QFont dateFont;
  QFont timeFont;
  double dateWidth = 0;
  double dateHeight = 0;
  double timeWidth = 0;
  double timeHeight = 0;
  double w = 0;  // content width W
  double b = 0;  // band height B
  double m = 0;  // time row height M
};

// At text scale 1 the date row is 9.5 * 1.15 = 10.925 high and the band 13.925; the time row is
// 14.3 and M 18.3. Row heights come from the font size, not from the font's own metrics, so they
// are the same for every family.
Layout layOut(const QString& date, double textScale, const QString& time) {
  Layout layout;
  layout.dateFont = labelFont(kDatePx * textScale, 700, 0.1 * textScale);
  layout.timeFont = labelFont(kTimePx * textScale, 800);
  const QFontMetricsF dateMetrics(layout.dateFont, &metricsDevice());
  const QFontMetricsF timeMetrics(layout.timeFont, &metricsDevice());
  layout.dateWidth = dateMetrics.horizontalAdvance(date);
  layout.dateHeight = kDatePx * textScale * 1.15;
  layout.timeWidth = timeMetrics.horizontalAdvance(time);
  layout.timeHeight = kTimePx * textScale * 1.1;
  // The 12 leaves 6 on either side of the wider text. The minimum of 40 does not grow with the
  // text scale.
  layout.w = std::max(40.0, std::max(layout.dateWidth, layout.timeWidth) + 12);
  layout.b = layout.dateHeight + 3;
  layout.m = layout.timeHeight + 4;
  return layout;
}

QColor colourOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

// Rounding for the cache key: ratios of 1.001 and 1.004 both give "1.00" and share a picture.
std::string twoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::unordered_map<std::string, PlanShotMarkerImage>& imageCache() {
  static std::unordered_map<std::string, PlanShotMarkerImage> cache;
  return cache;
}

// The box is far wider than a card and serves only to centre the text on centreX.
void drawCentredText(QPainter& painter, const QFont& font, const QColor& colour, const QString& text, double centreX,
                     double top, double height) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRectF(centreX - 500, top, 1000, height), Qt::AlignHCenter | Qt::AlignVCenter, text);
}

}  // namespace

PlanShotLabelSize measurePlanShotLabel(const std::string& dateText, double textScale, const std::string& timeText) {
  const Layout layout = layOut(QString::fromStdString(dateText), textScale, QString::fromStdString(timeText));
  // These sums must stay equal to width and height in renderPlanShotMarkerImage. Of the 26.6, 9
  // lie above the bubble and 17.6 below it for the pointer, dot and shadow.
  return {.width = layout.w + 18, .height = layout.b + layout.m + 26.6};
}

PlanShotMarkerImage renderPlanShotMarkerImage(const PlanShotCard& card, const PlanPinPalette& palette) {
  const std::uint32_t c = planPinColor(card.timeState, card.priority, palette);
  const std::uint32_t band = card.selected ? mixColor(c, 0xFF000000, 0.28) : c;
  // The key holds the band colour instead of state, priority and palette, so cards that end in the
  // same colour share one picture. Anything new that affects the drawing has to join the key, or
  // an older picture would be returned for it.
  const std::string key = card.dateText + "|" + card.timeText + "|" + std::to_string(band) + "|" +
                          (card.selected ? "true" : "false") + "|" + std::to_string(card.count) + "|" +
                          twoDecimals(card.pixelRatio) + "|" + twoDecimals(card.textScale);
  auto& cache = imageCache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;

  const QString date = QString::fromStdString(card.dateText);
  const QString time = QString::fromStdString(card.timeText);
  const Layout layout = layOut(date, card.textScale, time);
  const double w = layout.w;
  const double h = layout.b + layout.m;
  const double width = w + 18;
  const double height = h + 26.6;
  const double ratio = card.pixelRatio;

  // Rounded up so that a fractional last pixel is not cut: 58 wide at ratio 2.625 is 152.25, so
  // 153 pixels.
  QImage image(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);

  const QRectF bubble(kMargin, kMargin, w, h);
  const double cx = width / 2;
  const double g = h + kMargin;
  QPainterPath outline;
  outline.addRoundedRect(bubble, 6, 6);
  QPainterPath pointer;
  // The pointer starts one pixel inside the bubble so that the union is a single outline without a
  // seam.
  pointer.moveTo(cx - 4.5, g - 1);
  pointer.lineTo(cx, g + 6);
  pointer.lineTo(cx + 4.5, g - 1);
  pointer.closeSubpath();
  outline = outline.united(pointer);

  // The shadow: the outline one pixel lower, blurred on its own layer.
  QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    // The block ends this painter before the blur works on the image's pixels.
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.fillPath(outline.translated(0, 1), QColor(0, 0, 0, 115));
  }
  platform::ui::blurImage(shadow, 1.8 * ratio);

  QPainter painter(&image);
  // Drawn before the scale is set, because the shadow is already in device pixels and would be
  // enlarged twice.
  painter.drawImage(0, 0, shadow);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(ratio, ratio);
  painter.fillPath(outline, card.selected ? colourOf(c) : QColor(Qt::white));
  {
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(bubble, 6, 6);
    // The clip gives the square band the bubble's round top corners; restore lifts it so that the
    // outline and pointer are drawn whole.
    painter.setClipPath(clip);
    painter.fillRect(QRectF(kMargin, kMargin, w, layout.b), colourOf(band));
    painter.restore();
  }
  QPen stroke(colourOf(band), card.selected ? 1.6 : 1.1);
  stroke.setJoinStyle(Qt::RoundJoin);
  painter.strokePath(outline, stroke);

  const QColor dateColour = colourOf(contrastTextColor(band));
  const QColor timeColour = colourOf(card.selected ? contrastTextColor(c) : kPlanPinDark);
  drawCentredText(painter, layout.dateFont, dateColour, date, cx, kMargin + (layout.b - layout.dateHeight) / 2,
                  layout.dateHeight);
  drawCentredText(painter, layout.timeFont, timeColour, time, cx, layout.b + kMargin + (layout.m - layout.timeHeight) / 2,
                  layout.timeHeight);

  const QPointF tip(cx, g + 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(tip, 3.8, 3.8);
  painter.setBrush(colourOf(band));
  painter.drawEllipse(tip, 2.6, 2.6);

  if (card.count > 1) {
    const QString label = QString::fromStdString(planShotCountText(card.count));
    const QFont font = labelFont(kBadgePx, 800);
    const double labelWidth = QFontMetricsF(font, &metricsDevice()).horizontalAdvance(label);
    // A label up to 9 wide keeps the radius 7.5; one 12 wide gets 9. The badge ignores the text
    // scale.
    const double r = std::max(labelWidth / 2 + 3, 7.5);
    const QPointF centre(w + 8, 10);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, r + 1.2, r + 1.2);
    painter.setBrush(colourOf(kPlanPinDark));
    painter.drawEllipse(centre, r, r);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, label);
  }
  // Painting has to end before the image is saved.
  painter.end();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The tip lies at h + 15, the margin of 9 plus the pointer's 6: with h = 32.225 the anchor is
  // 47.225 / 58.825, about 0.80.
  PlanShotMarkerImage result{.png = bytes.toStdString(),
                             .width = width,
                             .height = height,
                             .anchorX = 0.5,
                             .anchorY = (h + 15) / height};
  cache.emplace(key, result);
  return result;
}

std::size_t planShotMarkerImageCacheSize() { return imageCache().size(); }

}  // namespace orvane::planning
