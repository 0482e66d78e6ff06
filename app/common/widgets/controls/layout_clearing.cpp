#include "common/widgets/controls/layout_clearing.h"

#include <QLayout>
#include <QWidget>

namespace orvane::common::inline widgets {

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item;
  }
}

}  // namespace orvane::common::inline widgets
