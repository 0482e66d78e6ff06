#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// What the settings index needs of the home shell: the feature locator, which
// lets the feature search and the guided tour find, highlight and open an
// entry. Empty, entries are not registered (they still open on a tap).
struct SettingsFeatureLocatorPort {
  // Registers `control` under `anchorId` with its tap action for as long as
  // the returned object (a child of the control) lives.
  std::function<QObject*(QWidget* control, std::string anchorId, std::function<void()> activate)> attachAnchor{};
};
inline common::Port<SettingsFeatureLocatorPort> settingsFeatureLocatorPort{"map/overlays/SettingsFeatureLocator",
                                                                           common::PortNeed::optional};

}  // namespace orvane::map

namespace orvane::map {

// Which engine translates what the community has not: the cloud provider
// ("google") or the offline engine. Empty: the offline engine.
struct CommunityTranslationPort {
  std::function<std::string()> providerName{};
};
inline common::Port<CommunityTranslationPort> communityTranslationPort{"map/overlays/CommunityTranslation",
                                                                       common::PortNeed::optional};

}  // namespace orvane::map
