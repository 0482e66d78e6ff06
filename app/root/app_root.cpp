#include "root/app_root.h"

#include <QVBoxLayout>

#include "common/widgets/messages/snack_messages.h"
#include "platform/ui/navigator.h"

namespace orvane::root {

AppRoot::AppRoot(QWidget* parent) : QWidget(parent), navigator_(new platform::ui::Navigator(this)) {
  setObjectName(QStringLiteral("appRoot"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_);
  messenger_ = std::make_unique<common::SnackBarMessenger>(this, navigator_);
}

AppRoot::~AppRoot() = default;

}  // namespace orvane::root
