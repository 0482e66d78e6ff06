#include "root/app_root.h"

#include <QVBoxLayout>

#include "platform/ui/navigator.h"

namespace orvane::root {

AppRoot::AppRoot(QWidget* parent) : QWidget(parent), navigator_(new platform::ui::Navigator(this)) {
  setObjectName(QStringLiteral("appRoot"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_);
}

}  // namespace orvane::root
