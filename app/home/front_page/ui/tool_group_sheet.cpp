#include "home/front_page/ui/tool_group_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/tool_card_entry.h"
#include "home/front_page/tool_group_order.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

QToolButton* moveButton(const char* icon, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(platform::ui::materialIcon(icon));
  button->setFont(platform::ui::materialIconFont(20));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

ToolGroupBody::ToolGroupBody(home::ToolGroupRequest request, QWidget* parent)
    : QWidget(parent), request_(std::move(request)) {
  setObjectName(QString::fromStdString("toolGroup." + request_.groupId));
  order_ = mergeToolGroupOrder(readToolGroupOrder(request_.groupId), request_.cardIds);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 16);
  auto* title = new QLabel(QString::fromStdString(request_.title), this);
  title->setObjectName("toolGroupTitle");
  title->setFont(platform::ui::Theme::of(this).font(1.3, 700));
  layout->addWidget(title);
  rows_ = new QVBoxLayout;
  rows_->setSpacing(8);
  layout->addLayout(rows_);
  layout->addStretch(1);
  rebuild();
}

void ToolGroupBody::moveTool(std::size_t from, int direction) {
  if (from >= order_.size()) return;
  const auto to = static_cast<std::ptrdiff_t>(from) + direction;
  if (to < 0 || to >= static_cast<std::ptrdiff_t>(order_.size())) return;
  std::swap(order_[from], order_[static_cast<std::size_t>(to)]);
  storeToolGroupOrder(request_.groupId, order_);
  rebuild();
}

void ToolGroupBody::rebuild() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const ToolCardEntry* entry = findGroupToolCard(order_[i]);
    if (entry == nullptr) continue;
    auto* row = new QWidget(this);
    row->setObjectName(QString::fromStdString("toolGroupRow." + entry->id));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* tile = new ToolCardTile(*entry, row);
    const std::string id = entry->id;
    connect(tile, &QAbstractButton::clicked, this, [this, id] {
      if (auto* navigator = platform::ui::Navigator::rootOf(this)) {
        platform::runDetached(navigator->pushNamed(kToolCardRoute, {{"id", id}}));
      }
    });
    line->addWidget(tile, 1);
    auto* up = moveButton("arrow_upward", "moveUp", row);
    auto* down = moveButton("arrow_downward", "moveDown", row);
    up->setEnabled(i > 0);
    down->setEnabled(i + 1 < order_.size());
    connect(up, &QToolButton::clicked, this, [this, i] { moveTool(i, -1); });
    connect(down, &QToolButton::clicked, this, [this, i] { moveTool(i, 1); });
    line->addWidget(up);
    line->addWidget(down);
    rows_->addWidget(row);
  }
}

void showToolGroupSheet(const QWidget* context, home::ToolGroupRequest request) {
  platform::runDetached(common::showAppBottomSheet(
      context, [request = std::move(request)]() -> QWidget* { return new ToolGroupBody(request); }));
}

}  // namespace orvane::home
