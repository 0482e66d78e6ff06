#include "home/tour/tour_anchor_registry.h"

#include <utility>

namespace orvane::home {

TourAnchorRegistry& TourAnchorRegistry::instance() {
  static TourAnchorRegistry registry;
  return registry;
}

void TourAnchorRegistry::add(std::string id, QWidget* control, std::function<void()> activator) {
  registrations_.insert_or_assign(std::move(id), Registration{control, std::move(activator)});
}

void TourAnchorRegistry::remove(std::string_view id, const QWidget* control) {
  const auto found = registrations_.find(id);
  if (found == registrations_.end()) return;
  // A registration whose control has gone is stale whoever asks.
  if (found->second.key.data() == control || found->second.key.isNull()) registrations_.erase(found);
}

const TourAnchorRegistry::Registration* TourAnchorRegistry::find(std::string_view id) const {
  const auto found = registrations_.find(id);
  return found == registrations_.end() ? nullptr : &found->second;
}

void registerTourAnchor(std::string id, QWidget* control, std::function<void()> activator) {
  TourAnchorRegistry::instance().add(std::move(id), control, std::move(activator));
}

void unregisterTourAnchor(std::string_view id, const QWidget* control) {
  TourAnchorRegistry::instance().remove(id, control);
}

QWidget* tourAnchorContext(std::string_view id) {
  const auto* registration = TourAnchorRegistry::instance().find(id);
  return registration ? registration->key.data() : nullptr;
}

std::optional<QRect> tourAnchorRect(std::string_view id) {
  const QWidget* control = tourAnchorContext(id);
  // isVisible() is false as soon as the control or any ancestor is hidden.
  if (!control || !control->isVisible()) return std::nullopt;
  if (control->width() <= 0 || control->height() <= 0) return std::nullopt;
  return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

bool activateTourAnchor(std::string_view id) {
  const auto* registration = TourAnchorRegistry::instance().find(id);
  if (!registration || !registration->activator) return false;
  // A copy: the activator may re-register the anchor it belongs to.
  const std::function<void()> activator = registration->activator;
  activator();
  return true;
}

}  // namespace orvane::home
