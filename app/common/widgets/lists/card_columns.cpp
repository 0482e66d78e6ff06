#include "common/widgets/lists/card_columns.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "common/lists/core/card_columns.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kCardGap = 8;

}  // namespace

CardColumns::CardColumns(std::vector<QWidget*> children, QWidget* parent)
    : QWidget(parent), children_(std::move(children)) {
  setObjectName("cardColumns");
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* host = new QWidget(this);
  host->setObjectName("cardColumnsRow");
  row_ = new QHBoxLayout(host);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(kCardColumnGap);
  outer->addWidget(host, 1, Qt::AlignTop | Qt::AlignHCenter);
  for (QWidget* child : children_) child->setParent(host);
  deal(cardColumnCount(width()));
}

void CardColumns::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int columns = cardColumnCount(event->size().width());
  if (columns != columns_) deal(columns);
}

void CardColumns::deal(int columns) {
  columns_ = columns;
  while (QLayoutItem* item = row_->takeAt(0)) {
    if (QLayout* column = item->layout()) {
      while (QLayoutItem* inner = column->takeAt(0)) delete inner;  // the cards themselves stay
    }
    delete item;
  }
  std::vector<QVBoxLayout*> stacks;
  for (int c = 0; c < columns; ++c) {
    auto* stack = new QVBoxLayout();
    stack->setSpacing(kCardGap);
    row_->addLayout(stack, 1);
    stacks.push_back(stack);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) stacks[i % stacks.size()]->addWidget(children_[i]);
  for (QVBoxLayout* stack : stacks) stack->addStretch(1);
  // One column takes the whole width; several stand at most 520 wide each.
  row_->parentWidget()->setMaximumWidth(columns > 1 ? cardColumnsMaxWidth(columns) : QWIDGETSIZE_MAX);
}

}  // namespace orvane::common::widgets
