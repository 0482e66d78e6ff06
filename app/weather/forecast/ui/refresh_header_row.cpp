/*
 * Lays a caller's title widget and a new refresh button side by side, centred on one line, with
 * the row as the Qt parent of both.
 */
#include "weather/forecast/ui/refresh_header_row.h"

#include <QHBoxLayout>

#include "common/widgets/cards/card_elements.h"

namespace orvane::weather {

RefreshHeaderRow::RefreshHeaderRow(QWidget* title, bool busy, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent) {
  setObjectName("refreshHeaderRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Makes the row the owner of title, which must therefore not be null.
  title->setParent(this);
  row->addWidget(title, 1, Qt::AlignVCenter);
  refresh_ = new common::RefreshButton(std::move(onRefresh), busy, this);
  row->addWidget(refresh_, 0, Qt::AlignVCenter);
}

}  // namespace orvane::weather
