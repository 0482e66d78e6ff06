#include "platform/ui/platform_view.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

namespace orvane::platform::ui {
namespace {

QPointer<QWidget>& viewSlot() {
  static QPointer<QWidget> view;
  return view;
}

}  // namespace

void setDefaultView(QWidget* view) { viewSlot() = view; }

QWidget* defaultView() { return viewSlot().data(); }

void attachRootView(QWidget* root) {
  QWidget* view = defaultView();
  if (!view) throw std::logic_error("the host gave no view to attach the root view to");
  QLayout* layout = view->layout();
  if (!layout) layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) old->deleteLater();
    delete item;
  }
  root->setParent(view);
  layout->addWidget(root);
  root->show();
}

}  // namespace orvane::platform::ui
