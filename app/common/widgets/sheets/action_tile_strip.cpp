#include "common/widgets/sheets/action_tile_strip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "common/lists/core/action_tile_layout.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kLineHeight = 1.18;
// A tile before the strip has measured its width.
constexpr int kDefaultTileWidth = 90;

double lineStep(const QFont& font) { return std::ceil(QFontMetricsF(font).height() * kLineHeight); }

}  // namespace

ActionTile::ActionTile(ActionSheetEntry item, std::function<void(const std::string&)> onSelected, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)) {
  setObjectName("actionTile");
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(item_.label);
  setAttribute(Qt::WA_Hover);
  platform::ui::Theme::repaintOnChange(this);
  connect(this, &QAbstractButton::clicked, this, [this, onSelected = std::move(onSelected)] {
    if (onSelected) onSelected(item_.value);
  });
}

QFont ActionTile::labelFont() const { return platform::ui::Theme::of(this).font(0.85); }

QStringList ActionTile::labelLines() const {
  return wrappedTextLines(labelFont(), item_.label, width() - 2 * kPadding, kLabelLines);
}

int ActionTile::heightForWidth(int width) const {
  const int lines = static_cast<int>(wrappedTextLines(labelFont(), item_.label, width - 2 * kPadding, kLabelLines).size());
  return 2 * kPadding + kIconSize + kIconGap + static_cast<int>(lines * lineStep(labelFont()));
}

QSize ActionTile::sizeHint() const { return {kDefaultTileWidth, heightForWidth(kDefaultTileWidth)}; }

void ActionTile::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor panel = colors.surfaceAlt;
  if (isDown() || underMouse()) panel = panel.lighter(118);
  painter.setBrush(panel);
  painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  const QColor iconColour = item_.destructive ? colors.statusBad : colors.accent;
  const QRectF iconBox((width() - kIconSize) / 2.0, kPadding, kIconSize, kIconSize);
  platform::ui::paintMaterialIcon(painter, iconBox, item_.icon, iconColour, kIconSize);
  painter.setPen(item_.destructive ? colors.statusBad : colors.text);
  const QFont font = labelFont();
  painter.setFont(font);
  const double step = lineStep(font);
  double y = kPadding + kIconSize + kIconGap;
  for (const QString& line : labelLines()) {
    painter.drawText(QRectF(kPadding, y, width() - 2 * kPadding, step), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += step;
  }
}

ActionTileStrip::ActionTileStrip(std::vector<ActionSheetEntry> items, std::function<void(const std::string&)> onSelected,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName("actionTileStrip");
  list_ = new QScrollArea(this);
  list_->setObjectName("actionTileList");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  row_ = new QWidget(list_);
  rowLayout_ = new QHBoxLayout(row_);
  rowLayout_->setContentsMargins(0, 0, 0, 0);
  rowLayout_->setSpacing(static_cast<int>(kActionTileGap));
  rowLayout_->setSizeConstraint(QLayout::SetFixedSize);
  for (ActionSheetEntry& item : items) {
    auto* tile = new ActionTile(std::move(item), onSelected, row_);
    rowLayout_->addWidget(tile);
    tiles_.push_back(tile);
  }
  list_->setWidget(row_);
  wrapMouseDragScroll(list_);
  layoutTiles(kDefaultTileWidth * 4);
}

void ActionTileStrip::layoutTiles(int width) {
  const double tileWidth = actionTileWidth(static_cast<int>(tiles_.size()), width);
  const int wide = static_cast<int>(std::floor(tileWidth));
  int tall = 0;
  for (ActionTile* tile : tiles_) tall = std::max(tall, tile->heightForWidth(wide));
  for (ActionTile* tile : tiles_) tile->setFixedSize(wide, tall);
  rowLayout_->activate();
  setFixedHeight(tall);
}

void ActionTileStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setGeometry(rect());
  if (event->size().width() != event->oldSize().width()) layoutTiles(event->size().width());
}

}  // namespace orvane::common::widgets
