#include "root/app_root.h"

namespace orvane::root {

AppRoot::AppRoot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("appRoot"));
  setAutoFillBackground(true);
}

}  // namespace orvane::root
