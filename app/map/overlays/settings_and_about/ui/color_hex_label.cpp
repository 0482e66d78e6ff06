/*
 * Formats an ARGB colour as a hex code with an optional alpha percentage, and draws the two as one
 * right-aligned block. Measuring and painting use the same fonts and texts, so a change to the
 * lines in one must be made in the other. Fonts and pen come from the theme, so a theme change
 * asks for both a new size and a repaint.
 */
#include "map/overlays/settings_and_about/ui/color_hex_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::map {

namespace {
constexpr double kHexSize = 0.85;
// Nine tenths of the hex size, 0.765 of the base.
constexpr double kAlphaSize = 0.85 * 0.9;
}  // namespace

QString colorHexText(common::ArgbColor color) {
  // The mask drops the alpha, and padding to six digits keeps leading zeros: 0x8000FF0A gives
  // "#00FF0A".
  return QStringLiteral("#%1").arg(color.value & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QString> colorAlphaText(common::ArgbColor color) {
  const std::uint32_t alpha = color.value >> 24;
  // Tested on the raw byte, not the rounded percentage: 254 still yields "100%", and 128 yields
  // "50%".
  if (alpha == 255) return std::nullopt;
  return QStringLiteral("%1%").arg(static_cast<int>(std::lround(alpha / 255.0 * 100.0)));
}

ColorHexLabel::ColorHexLabel(common::ArgbColor color, QWidget* parent) : QWidget(parent), color_(color) {
  setObjectName(QStringLiteral("colorHexLabel"));
  // Clicks pass through to the widget underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QFont ColorHexLabel::hexFont() const {
  QFont font = platform::ui::Theme::of(this).font(kHexSize);
  font.setFamily(QStringLiteral("monospace"));
  // Lets Qt pick another fixed-pitch font where no family of that name exists.
  font.setStyleHint(QFont::Monospace);
  return font;
}

QFont ColorHexLabel::alphaFont() const { return platform::ui::Theme::of(this).font(kAlphaSize); }

QSize ColorHexLabel::sizeHint() const {
  const QFontMetricsF hex(hexFont());
  double width = hex.horizontalAdvance(hexText());
  double height = hex.height();
  if (const auto alpha = alphaText()) {
    const QFontMetricsF small(alphaFont());
    width = std::max(width, small.horizontalAdvance(*alpha));
    height += small.height();
  }
  // Rounded up, with a spare pixel in width, so fractional text widths are not cut off.
  return QSize(static_cast<int>(std::ceil(width)) + 1, static_cast<int>(std::ceil(height)));
}

void ColorHexLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(platform::ui::Theme::of(this).colors().dimText);
  const QFont hex = hexFont();
  const double hexHeight = QFontMetricsF(hex).height();
  const auto alpha = alphaText();
  const double total = hexHeight + (alpha ? QFontMetricsF(alphaFont()).height() : 0.0);
  // Centres the block vertically: in a height of 40 with lines of 16 and 14, it starts at 5 and
  // the alpha line at 21.
  const double top = (height() - total) / 2.0;
  painter.setFont(hex);
  painter.drawText(QRectF(0, top, width(), hexHeight), Qt::AlignRight | Qt::AlignVCenter, hexText());
  if (alpha) {
    painter.setFont(alphaFont());
    painter.drawText(QRectF(0, top + hexHeight, width(), total - hexHeight), Qt::AlignRight | Qt::AlignVCenter,
                     *alpha);
  }
}

}  // namespace orvane::map
