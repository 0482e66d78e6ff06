/*
 * Keeps the process-wide map from anchor ids to controls and their tap actions, and answers the
 * tour's lookups from it. The free functions forward to the single registry, and featureAnchorRect
 * builds on featureAnchorContext. The map does not own the controls: a destroyed one leaves an
 * entry whose pointer reads null, so a found registration does not mean a live control.
 */
#include "home/tour/feature_anchor_registry.h"

#include <utility>

namespace orvane::home {

FeatureAnchorRegistry& FeatureAnchorRegistry::instance() {
  static FeatureAnchorRegistry registry;
  return registry;
}

void FeatureAnchorRegistry::add(std::string id, QWidget* control, std::function<void()> activator) {
  registrations_.insert_or_assign(std::move(id), Registration{control, std::move(activator)});
}

void FeatureAnchorRegistry::remove(std::string_view id, const QWidget* control) {
  const auto found = registrations_.find(id);
  if (found == registrations_.end()) return;
  // A registration whose control has gone is stale whoever asks.
  if (found->second.key.data() == control || found->second.key.isNull()) registrations_.erase(found);
}

// The result points into the map: it must not be used after the id is removed, and a later add
// under the same id changes what it shows.
const FeatureAnchorRegistry::Registration* FeatureAnchorRegistry::find(std::string_view id) const {
  const auto found = registrations_.find(id);
  return found == registrations_.end() ? nullptr : &found->second;
}

void registerFeatureAnchor(std::string id, QWidget* control, std::function<void()> activator) {
  FeatureAnchorRegistry::instance().add(std::move(id), control, std::move(activator));
}

void unregisterFeatureAnchor(std::string_view id, const QWidget* control) {
  FeatureAnchorRegistry::instance().remove(id, control);
}

QWidget* featureAnchorContext(std::string_view id) {
  const auto* registration = FeatureAnchorRegistry::instance().find(id);
  return registration ? registration->key.data() : nullptr;
}

std::optional<QRect> featureAnchorRect(std::string_view id) {
  const QWidget* control = featureAnchorContext(id);
  // isVisible() is false as soon as the control or any ancestor is hidden.
  if (!control || !control->isVisible()) return std::nullopt;
  if (control->width() <= 0 || control->height() <= 0) return std::nullopt;
  // The control's own origin is mapped to the screen and its size kept: a 48 by 48 control at
  // global (120, 40) gives the rectangle (120, 40, 48, 48).
  return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

bool activateFeatureAnchor(std::string_view id) {
  const auto* registration = FeatureAnchorRegistry::instance().find(id);
  if (!registration || !registration->activator) return false;
  // A copy: the activator may re-register the anchor it belongs to.
  const std::function<void()> activator = registration->activator;
  activator();
  return true;
}

}  // namespace orvane::home
