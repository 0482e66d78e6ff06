/*
 * Draws a bordered tile with an icon and label on the first line and a large value below.
 * sizeHint() and paintEvent() work from the same constants and fonts, so a change to the spacing
 * in one has to be made in the other.
 */
#include "map/selection/ui/readout_tile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "map/selection/ui/selection_text_styles.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr double kPadding = 10;
constexpr double kIconSize = 16;
constexpr double kGap = 4;

QFont labelFont(const QWidget* tile) { return Theme::of(tile).font(0.82, 500); }
QFont valueFont(const QWidget* tile) { return withTabularFigures(Theme::of(tile).font(1.45, 700)); }

}  // namespace

ReadoutTile::ReadoutTile(std::string icon, QString label, QString value, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), label_(std::move(label)), value_(std::move(value)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void ReadoutTile::setValue(QString value) {
  if (value == value_) return;
  value_ = std::move(value);
  // A repaint is enough for the height, which does not depend on the value; a value too wide for
  // the tile is shrunk in paintEvent().
  update();
}

QSize ReadoutTile::sizeHint() const {
  const double top = std::max(kIconSize, QFontMetricsF(labelFont(this)).height());
  const double height = kPadding + top + kGap + QFontMetricsF(valueFont(this)).height() + kPadding;
  const double width = 2 * kPadding + QFontMetricsF(valueFont(this)).horizontalAdvance(value_);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// The tile may become narrower than its value needs, but never lower than its two lines.
QSize ReadoutTile::minimumSizeHint() const { return {60, sizeHint().height()}; }

void ReadoutTile::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  // The half pixel inset keeps the 1 wide border inside the widget, since a pen is centred on its
  // path.
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(box, colors.surfaceAlt);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(box);

  const QFontMetricsF labelMetrics(labelFont(this));
  const double top = std::max(kIconSize, labelMetrics.height());
  // Centres the icon against the label: with a label 20 high, the icon starts at 10 + (20 - 16) /
  // 2 = 12.
  const QRectF iconBox(kPadding, kPadding + (top - kIconSize) / 2, kIconSize, kIconSize);
  // An unknown icon name draws nothing, but its space stays, so labels line up across tiles.
  if (platform::ui::materialIconCodepoint(icon_)) {
    platform::ui::paintMaterialIcon(painter, iconBox, icon_, colors.dimText, kIconSize);
  }
  const QRectF labelBox(iconBox.right() + kGap, kPadding, width() - iconBox.right() - kGap - kPadding, top);
  painter.setFont(labelFont(this));
  painter.setPen(colors.dimText);
  painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
                   labelMetrics.elidedText(label_, Qt::ElideRight, labelBox.width()));

  // The value keeps its start edge while it shrinks to fit.
  const QFont font = valueFont(this);
  const QFontMetricsF valueMetrics(font);
  const QRectF valueBox(kPadding, kPadding + top + kGap, width() - 2 * kPadding, valueMetrics.height());
  const double natural = std::max(1.0, valueMetrics.horizontalAdvance(value_));
  // In a tile 120 wide the box is 100, so a value 125 wide is drawn at 0.8; a shorter value keeps
  // its full size.
  const double scale = std::min(1.0, valueBox.width() / natural);
  painter.save();
  painter.setFont(font);
  painter.setPen(colors.text);
  // Scaling works around the origin, so placing it at the left edge and mid height holds that
  // point still.
  painter.translate(valueBox.left(), valueBox.center().y());
  painter.scale(scale, scale);
  painter.drawText(QRectF(0, -valueMetrics.height() / 2, natural + 2, valueMetrics.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, value_);
  painter.restore();
}

}  // namespace orvane::map
