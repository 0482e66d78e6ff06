/*
 * Paints a tile by hand: a rounded box, an icon column at the left and two lines of text beside
 * it. sizeHint computes the height from the same relative text sizes that paintEvent draws with,
 * so a font changed in one has to be changed in the other. Title and body are set only in the
 * constructor.
 */
#include "planning/exposure/framing/ui/sensor_picker_tile.h"

#include <QPainter>
#include <QPainterPath>

#include "common/format/value_formatters.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

SensorPickerTile::SensorPickerTile(QString title, const common::CameraSensor& body, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), body_(body) {
  setObjectName(QStringLiteral("sensorPickerTile"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QString SensorPickerTile::bodyText() const {
  return QString::fromStdString(body_.name + "  " + common::formatNumberCompact(body_.widthMm) + " × " +
                                common::formatNumberCompact(body_.heightMm) + " mm");
}

QSize SensorPickerTile::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Allows 1.4 times the text size per line, plus 20 for the insets of 8 above and below and 4
  // between the lines. Text sizes of 12 and 14 give 16.8 + 19.6 + 20, cut to 56.
  return {320, static_cast<int>(theme.textSize(0.85) * 1.4 + theme.textSize(1.0) * 1.4 + 20)};
}

void SensorPickerTile::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  // The half-pixel inset centres the one-pixel border on the pixel grid; on the bare rect half of
  // the line would fall outside the widget.
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(box, colors.surfaceAlt);
  painter.setPen(colors.border);
  painter.drawPath(box);
  const QRectF inner = QRectF(rect()).adjusted(12, 8, -12, -8);
  painter.setFont(platform::ui::materialIconFont(20));
  painter.setPen(colors.accent);
  painter.drawText(QRectF(inner.left(), inner.top(), 22, inner.height()), Qt::AlignCenter,
                   platform::ui::materialIcon("photo_camera"));
  // Leaves 22 for the icon and a gap of 10. Both lines use this one rectangle, aligned to its top
  // and its bottom, so they meet if the tile gets less height than its hint.
  const QRectF text = inner.adjusted(32, 0, 0, 0);
  painter.setFont(theme.font(0.85));
  painter.setPen(colors.dimText);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, title_);
  painter.setFont(theme.font(1.0, 600));
  painter.setPen(colors.text);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, bodyText());
}

}  // namespace orvane::planning
