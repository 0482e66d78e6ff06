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
  painter.setPen(theme.colors().text);
  painter.setFont(theme.font());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace orvane::viewfinder
