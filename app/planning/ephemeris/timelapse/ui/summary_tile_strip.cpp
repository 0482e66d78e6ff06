/*
 * Lays out a row of tile buttons that share the width, each painting its own frame and three lines
 * of text from the tile data it owns. That data is fixed when a button is made, so a new value or
 * highlight comes through setTiles, which replaces the whole row. The tile's key doubles as the
 * button's object name, and tileOf finds a button by it.
 */
#include "planning/ephemeris/timelapse/ui/summary_tile_strip.h"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

class TileButton : public QAbstractButton {
 public:
  TileButton(SummaryTile tile, bool highlighted, QWidget* parent)
      : QAbstractButton(parent), tile_(std::move(tile)), highlighted_(highlighted) {
    setObjectName(QString::fromStdString(tile_.key));
    setAccessibleName(tile_.title + QStringLiteral(": ") + tile_.value);
    setAccessibleDescription(tile_.hint);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(72);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnChange(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (tile_.tap) tile_.tap();
    });
  }
  const SummaryTile& tile() const { return tile_; }
  QSize sizeHint() const override { return {90, 72}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(highlighted_ ? colors.accent : colors.border, highlighted_ ? 1.5 : 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, 12, 12);
    const QRectF inner = box.adjusted(8, 6, -8, -6);
    // Draws one line at `top` and returns its lower edge, so the calls below stack by passing each
    // result, plus a 2 px gap, to the next.
    const auto line = [&](const QString& text, const QFont& font, const QColor& color, double top) {
      const QFontMetrics metrics(font);
      painter.setFont(font);
      painter.setPen(color);
      painter.drawText(QRectF(inner.left(), top, inner.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(text, Qt::ElideRight, static_cast<int>(inner.width())));
      return top + metrics.height();
    };
    double top = inner.top();
    top = line(tile_.title, theme.font(0.72, 600), colors.dimText, top) + 2;
    // The value shrinks (down to 0.72 of the body size) before it is cut.
    QFont value = theme.font(1.15, 500);
    // The sizes run 1.15, 1.10 and so on to 0.75; the next, 0.70, ends the loop. Text still too
    // wide at 0.75 is elided by `line`.
    for (double factor = 1.15; factor > 0.72 && QFontMetrics(value).horizontalAdvance(tile_.value) > inner.width();
         factor -= 0.05) {
      value = theme.font(factor, 500);
    }
    top = line(tile_.value, value, colors.text, top) + 2;
    line(tile_.hint, theme.font(0.72), colors.dimText, top);
  }

 private:
  SummaryTile tile_;
  bool highlighted_;
};

}  // namespace

SummaryTileStrip::SummaryTileStrip(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
}

void SummaryTileStrip::setTiles(std::vector<SummaryTile> tiles, const std::string& highlightedKey) {
  // Deletion waits for the event loop, so a tile's tap may call setTiles: the button whose
  // callback is running outlives the call.
  for (QAbstractButton* button : buttons_) button->deleteLater();
  buttons_.clear();
  for (SummaryTile& tile : tiles) {
    // Compared before the move below empties the tile. An empty highlightedKey highlights nothing,
    // not even a tile whose key is empty.
    const bool highlighted = !highlightedKey.empty() && tile.key == highlightedKey;
    auto* button = new TileButton(std::move(tile), highlighted, this);
    layout()->addWidget(button);
    buttons_.push_back(button);
  }
}

QAbstractButton* SummaryTileStrip::tileOf(const std::string& key) const {
  for (QAbstractButton* button : buttons_) {
    if (button->objectName().toStdString() == key) return button;
  }
  return nullptr;
}

}  // namespace orvane::planning
