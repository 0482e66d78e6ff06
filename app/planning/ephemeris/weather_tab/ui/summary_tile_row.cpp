/*
 * Draws a row of equally wide tiles and turns clicks on them into their tap calls. The panel level
 * is reduced at construction to one fold factor that sets the fixed height and the opacity, so
 * another level needs a new row. Height and painting share the same line measures, which keeps the
 * three text lines inside the box. Painting and clicking divide the width in the same way, so a
 * click reaches the tile drawn under it.
 */
#include "planning/ephemeris/weather_tab/ui/summary_tile_row.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::planning::ephemeris {
namespace {

using platform::ui::Theme;

// Linear blend of the three colour channels: a t of 0 gives `from`, 1 gives `to`. The result is
// opaque.
QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

SummaryTileRow::SummaryTileRow(std::vector<SummaryTile> tiles, std::optional<std::string> highlightedKey,
                               double panelLevel, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), highlightedKey_(std::move(highlightedKey)),
      fold_(1 - std::clamp(panelLevel - 1, 0.0, 1.0)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Level 1.25 gives a fold of 0.75 and so three quarters of the height; from level 2 on the
  // height is 0.
  setFixedHeight(static_cast<int>(std::ceil(fullHeight() * fold_ + 8 * fold_)));
  Theme::repaintOnChange(this);
}

double SummaryTileRow::lineHeight(double factor) const {
  // Measured on Latin and CJK glyphs so both fit the same boxes.
  const QFontMetricsF metrics(Theme::of(this).font(factor));
  return metrics.boundingRect("8Ag永").height() * 1.04;
}

// Two small lines and a big one, 2 px between neighbours (the 4) and 5 px above and below (the
// 10). paintEvent() repeats these distances, so a change belongs in both.
double SummaryTileRow::fullHeight() const { return 2 * lineHeight(0.72) + lineHeight(1.15) + 4 + 10; }

QSize SummaryTileRow::sizeHint() const { return QSize(360, height()); }

bool SummaryTileRow::tapTile(const std::string& key) {
  for (const SummaryTile& tile : tiles_) {
    // A matching tile without a tap does not count, and the search goes on.
    if (tile.key == key && tile.tap) {
      tile.tap();
      return true;
    }
  }
  return false;
}

void SummaryTileRow::paintEvent(QPaintEvent*) {
  // The empty check also keeps the division by the tile count below from meeting zero.
  if (tiles_.empty() || fold_ <= 0) return;
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(fold_);
  const double width = static_cast<double>(this->width()) / tiles_.size();
  const double small = lineHeight(0.72);
  const double big = lineHeight(1.15);
  const QColor soft = mix(colors.dimText, colors.text, 0.3);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const SummaryTile& tile = tiles_[i];
    // The box keeps its full height while the row folds, so the content is cut at the widget's
    // bottom edge and fades instead of being squeezed.
    const QRectF box(i * width, 0, width, fullHeight());
    const bool highlighted = highlightedKey_ && *highlightedKey_ == tile.key;
    if (tile.live || highlighted) {
      // Live wins over highlighted when a tile is both, here and in the text colours.
      const QColor tone = tile.live ? colors.statusBad : colors.accent;
      painter.setPen(QPen(tone, tile.live ? 0.8 : 1));
      painter.setBrush(platform::ui::withAlpha(tone, tile.live ? 0.18 : 0.16));
      painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    }
    if (i > 0) {
      painter.setPen(QPen(platform::ui::withAlpha(colors.border, 0.55), 1));
      painter.drawLine(QPointF(box.left(), 5), QPointF(box.left(), 5 + 2 * small + big + 4));
    }
    const QRectF inner = box.adjusted(4, 5, -4, -5);
    const QColor titleColour = tile.live ? colors.statusBad : highlighted ? colors.accent : soft;
    const QColor valueColour = tile.live ? colors.statusBad : highlighted ? colors.accent : colors.text;
    const QColor hintColour = tile.live ? colors.statusBad : soft;
    const auto line = [&](const std::string& text, const QRectF& at, const QFont& font, const QColor& colour) {
      painter.setFont(font);
      painter.setPen(colour);
      const QString elided = QFontMetricsF(font).elidedText(QString::fromStdString(text), Qt::ElideRight, at.width());
      painter.drawText(at, Qt::AlignCenter, elided);
    };
    line(tile.title, QRectF(inner.left(), inner.top(), inner.width(), small), theme.font(0.72, 500), titleColour);
    // The value shrinks to fit its box rather than being cut.
    const std::string value = tile.live && tile.liveValue ? *tile.liveValue : tile.value;
    QFont valueFont = theme.font(1.15, 500);
    const double natural = QFontMetricsF(valueFont).horizontalAdvance(QString::fromStdString(value));
    // A 20 px value 120 wide in a space 90 wide drops to 15 px. It shrinks no further than 8 px;
    // line() then cuts what still does not fit with an ellipsis.
    if (natural > inner.width() && natural > 0) valueFont.setPixelSize(std::max(8, static_cast<int>(valueFont.pixelSize() * inner.width() / natural)));
    line(value, QRectF(inner.left(), inner.top() + small + 2, inner.width(), big), valueFont, valueColour);
    line(tile.hint, QRectF(inner.left(), inner.top() + small + big + 4, inner.width(), small), theme.font(0.72),
         hintColour);
  }
}

void SummaryTileRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || tiles_.empty()) return;
  // In a row of four tiles 360 wide, x = 200 gives 200 / 90 and so index 2. A release past the
  // right edge gives an index beyond the last tile and does nothing.
  const auto index = static_cast<std::size_t>(event->position().x() / (static_cast<double>(width()) / tiles_.size()));
  if (index < tiles_.size() && tiles_[index].tap) tiles_[index].tap();
}

}  // namespace orvane::planning::ephemeris
