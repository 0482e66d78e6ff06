#include "home/tour/feature_anchor.h"

#include <QAbstractButton>
#include <utility>

#include "home/tour/feature_anchor_registry.h"

namespace orvane::home {

FeatureAnchor::FeatureAnchor(QWidget* control, std::string id, std::function<void()> activator)
    : QObject(control), control_(control), id_(std::move(id)), activator_(std::move(activator)) {
  if (!activator_) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      activator_ = [button = QPointer<QAbstractButton>(button)] {
        if (button) button->click();
      };
    }
  }
  registerControl();
}

FeatureAnchor::~FeatureAnchor() {
  // As a child, this goes while the control is being destroyed, when the
  // QPointer has already let go; the raw parent still names the control.
  unregisterFeatureAnchor(id_, static_cast<QWidget*>(parent()));
}

void FeatureAnchor::setId(std::string id) {
  if (id == id_) return;
  unregisterFeatureAnchor(id_, control_);
  id_ = std::move(id);
  registerControl();
}

void FeatureAnchor::registerControl() { registerFeatureAnchor(id_, control_, activator_); }

}  // namespace orvane::home
