#include "planning/sequencer/ui/auto_shoot_button_host.h"

#include <QVBoxLayout>

namespace orvane::planning {

AutoShootButtonHost::AutoShootButtonHost(Builder builder, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)) {
  setObjectName(QStringLiteral("autoShootButtonHost"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rebuild();
  sourceListener_ = camera::activeCaptureSource().addListener([this] { rebuild(); });
}

void AutoShootButtonHost::rebuild() {
  if (button_ != nullptr) {
    // The change may come from within the old button's own handler: it goes
    // once that has returned.
    button_->hide();
    layout()->removeWidget(button_);
    button_->deleteLater();
    button_ = nullptr;
  }
  button_ = builder_(camera::activeCaptureSource().value(), this);
  if (button_ != nullptr) layout()->addWidget(button_);
}

}  // namespace orvane::planning
