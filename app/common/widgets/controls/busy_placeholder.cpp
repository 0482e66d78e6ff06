#include "common/widgets/controls/busy_placeholder.h"

#include <QVBoxLayout>

#include "common/widgets/controls/loading_spinner.h"

namespace orvane::common::inline widgets {

BusyPlaceholder::BusyPlaceholder(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSide, kSide);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* indicator = new LoadingSpinner(kIndicatorSide, kStrokeWidth, {}, this);
  indicator->setFixedSize(kIndicatorSide, kIndicatorSide);
  layout->addWidget(indicator, 0, Qt::AlignCenter);
}

}  // namespace orvane::common::widgets
