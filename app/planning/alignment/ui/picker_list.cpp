#include "planning/alignment/ui/picker_list.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::planning {

QVBoxLayout* addPickerList(QWidget* picker, QVBoxLayout* column) {
  auto* scroll = new QScrollArea(picker);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* host = new QWidget(scroll);
  auto* list = new QVBoxLayout(host);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // The rows keep their height and the list scrolls, however many there are.
  list->setSizeConstraint(QLayout::SetMinimumSize);
  scroll->setWidget(host);
  column->addWidget(scroll, 1);
  return list;
}

}  // namespace orvane::planning
