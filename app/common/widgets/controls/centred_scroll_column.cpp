#include "common/widgets/controls/centred_scroll_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace orvane::common::inline widgets {

QScrollArea* buildCentredScrollColumn(QWidget* column) {
  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  // The large stretch factor lets the column grow first, up to its maximum.
  row->addStretch(1);
  row->addWidget(column, 1000, Qt::AlignTop);
  row->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setWidget(centred);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace orvane::common::widgets
