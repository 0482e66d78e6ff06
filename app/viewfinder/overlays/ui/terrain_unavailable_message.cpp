/*
 * Shows one localized line on a pill-shaped chip in the middle of the widget. The text is looked
 * up once in the constructor, while its place, the chip and the colours are worked out again at
 * each repaint, so a resize or theme change needs no stored layout.
 */
#include "viewfinder/overlays/ui/terrain_unavailable_message.h"

#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

TerrainUnavailableMessage::TerrainUnavailableMessage(QWidget* parent) : QWidget(parent) {
  setObjectName("terrainUnavailableMessage");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  text_ = QString::fromStdString(
      l10n::viviz::Messages(*common::appMessagesOf(parent ? parent : this)).vrTerrainDataUnavailable());
  platform::ui::Theme::repaintOnChange(this);
}

void TerrainUnavailableMessage::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(theme.font());
  // On a chip, so the sky's direction labels along the horizon (which runs
  // through the middle without terrain) never cross the text.
  const QRect area = rect().adjusted(24, 0, -24, 0);
  // A text measuring 200 by 20 px gets a chip of 228 by 36 px, whose radius of 18 makes the ends
  // half circles.
  const QRect textRect =
      painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text_).adjusted(-14, -8, 14, 8);
  QColor chip = theme.colors().surface;
  chip.setAlphaF(0.85);
  painter.setPen(Qt::NoPen);
  painter.setBrush(chip);
  painter.drawRoundedRect(textRect, textRect.height() / 2.0, textRect.height() / 2.0);
  painter.setPen(theme.colors().text);
  // The area and flags must match those of the measurement, or the lines could break differently
  // and leave the chip.
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace orvane::viewfinder
