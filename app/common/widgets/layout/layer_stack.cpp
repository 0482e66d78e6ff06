#include "common/widgets/layout/layer_stack.h"

#include <QResizeEvent>

namespace orvane::common::inline widgets {

void LayerStack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
}

}  // namespace orvane::common::inline widgets
