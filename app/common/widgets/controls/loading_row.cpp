#include "common/widgets/controls/loading_row.h"

#include <QHBoxLayout>

#include "common/widgets/controls/loading_spinner.h"

namespace orvane::common::inline widgets {

LoadingRow::LoadingRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loadingRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  ring_ = new LoadingSpinner(18, 2, {}, this);
  row->addStretch(1);
  row->addWidget(ring_);
  row->addStretch(1);
}

}  // namespace orvane::common::widgets
