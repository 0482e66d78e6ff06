/*
 * Paints one tool of the front page as a clickable rounded tile. The texts are read from the entry
 * when the tile is shown or its language changes, and are kept in title_ and subtitle_; paintEvent
 * draws from these copies, while colours and fonts come from the theme at each paint. Until the
 * first show both texts are empty. The entry is held by reference and must outlive the tile.
 */
#include "home/front_page/ui/tool_card_tile.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/l10n/message_lookup.h"
#include "home/front_page/tool_card_entry.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kTileHeight = 72;
constexpr int kIconBox = 40;
// The rounded cards beside the tiles stand this far in from the column's edges.
constexpr double kSideInset = 4;

}  // namespace

ToolCardTile::ToolCardTile(const ToolCardEntry& entry, QWidget* parent)
    : QAbstractButton(parent), entry_(entry), cardId_(entry.id) {
  setObjectName(QString::fromStdString("toolCard." + entry.id));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QSize ToolCardTile::sizeHint() const { return {320, kTileHeight}; }

bool ToolCardTile::event(QEvent* event) {
  // The texts come from the messages of the tree the tile stands in.
  if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange) {
    const auto messages = common::appLocalizationsOf(this);
    title_ = QString::fromStdString(entry_.title(*messages));
    // Without a subtitle function the text is cleared, which paintEvent takes as the sign to
    // centre the title alone.
    subtitle_ = entry_.subtitle ? QString::fromStdString(entry_.subtitle(*messages)) : QString();
    setAccessibleName(title_);
  }
  return QAbstractButton::event(event);
}

void ToolCardTile::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath surface;
  // The half pixel puts the one-pixel border on whole pixels, so it stays sharp under
  // antialiasing. A tile 320 wide has its surface from 4.5 to 315.5.
  surface.addRoundedRect(QRectF(rect()).adjusted(kSideInset + 0.5, 0.5, -kSideInset - 0.5, -0.5), 16, 16);
  painter.fillPath(surface, isDown() ? colors.surfaceAlt : colors.surface);
  painter.setPen(colors.border);
  painter.drawPath(surface);

  const QRectF iconRect(kSideInset + 14, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
  QPainterPath iconTile;
  iconTile.addRoundedRect(iconRect, 12, 12);
  painter.fillPath(iconTile, colors.accentSoft);
  platform::ui::paintMaterialIcon(painter, iconRect, entry_.icon, colors.accent, 24);

  const double textLeft = iconRect.right() + 14;
  // The icon ends at 4 + 14 + 40 = 58, so text starts at 72; a tile 320 wide leaves it 320 - 72 -
  // 4 - 14 = 230.
  const QRectF textRect(textLeft, 0, width() - textLeft - kSideInset - 14, height());
  QFont titleFont = theme.font(1.0);
  titleFont.setWeight(QFont::DemiBold);
  const QFont subtitleFont = theme.font(0.82);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const bool withSubtitle = !subtitle_.isEmpty();
  // Title and subtitle are centred as one block, and the 2 pixel gap counts only when there is a
  // subtitle.
  const double block = titleMetrics.height() + (withSubtitle ? 2 + subtitleMetrics.height() : 0);
  double y = (height() - block) / 2;
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(QRectF(textRect.left(), y, textRect.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(title_, Qt::ElideRight, textRect.width()));
  if (withSubtitle) {
    y += titleMetrics.height() + 2;
    painter.setFont(subtitleFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(textRect.left(), y, textRect.width(), subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, textRect.width()));
  }
}

}  // namespace orvane::home
