#include "common/widgets/controls/row_list.h"

#include <QFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane::common::inline widgets {

QScrollArea* makeRowList(QWidget* parent, const std::vector<QWidget*>& rows, int minimumHeight) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* row : rows) layout->addWidget(row);
  column->setAutoFillBackground(false);

  auto* list = new QScrollArea(parent);
  list->setWidget(column);
  list->setWidgetResizable(true);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->viewport()->setAutoFillBackground(false);
  list->setMinimumHeight(std::min(column->sizeHint().height(), minimumHeight));
  list->setMaximumHeight(column->sizeHint().height());
  return list;
}

}  // namespace orvane::common::widgets
