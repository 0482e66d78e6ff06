#include "home/tour/tour_anchor.h"

#include <QAbstractButton>
#include <utility>

#include "home/tour/tour_anchor_registry.h"

namespace orvane::home {

TourAnchor::TourAnchor(QWidget* control, std::string id, std::function<void()> activator)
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

TourAnchor::~TourAnchor() {
  // As a child, this goes while the control is being destroyed, when the
  // QPointer has already let go; the raw parent still names the control.
  unregisterTourAnchor(id_, static_cast<QWidget*>(parent()));
}

void TourAnchor::setId(std::string id) {
  if (id == id_) return;
  unregisterTourAnchor(id_, control_);
  id_ = std::move(id);
  registerControl();
}

void TourAnchor::registerControl() { registerTourAnchor(id_, control_, activator_); }

}  // namespace orvane::home
