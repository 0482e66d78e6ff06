/*
 * Draws one line of text as a vector path, with an optional halo stroked under it. The size hint
 * and the painting use the same font metrics and halo margin, so they must change together.
 * Colours are resolved at paint time, and a theme change triggers a repaint.
 */
#include "common/widgets/controls/styled_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr double kHaloWidth = 2.4;

// Relative luminance of an sRGB colour, 0..1.
double luminance(const QColor& c) {
  // Undoes the sRGB gamma, since the channel weights below hold only for linear light.
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
}  // namespace

StyledLabel::StyledLabel(QString text, TextStyle style, bool outlined, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)), outlined_(outlined) {
  setAccessibleName(text_);
  platform::ui::Theme::repaintOnChange(this);
}

QColor StyledLabel::haloColor(const QColor& textColor) {
  if (textColor.isValid() && luminance(textColor) < 0.5) return QColor(255, 255, 255, 200);
  return QColor(0, 0, 0, 170);
}

QSize StyledLabel::sizeHint() const {
  const QFontMetricsF metrics(style_.font);
  const double halo = outlined_ ? kHaloWidth : 0;
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 2 * halo)),
               static_cast<int>(std::ceil(metrics.height() + 2 * halo)));
}

void StyledLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = style_.color.isValid() ? style_.color : platform::ui::Theme::of(this).colors().text;
  const QFontMetricsF metrics(style_.font);
  const double halo = outlined_ ? kHaloWidth : 0;
  QPainterPath path;
  // addText takes the baseline, not the top, hence the added ascent.
  path.addText(QPointF(halo, halo + metrics.ascent()), style_.font, text_);
  if (outlined_) {
    // Gets the style's own colour, not the resolved one, so an unset colour selects the black
    // halo.
    painter.strokePath(path, QPen(haloColor(style_.color), kHaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  // Filled after the stroke to cover the half of it that falls inside the glyphs.
  painter.fillPath(path, color);
}

}  // namespace orvane::common::widgets
