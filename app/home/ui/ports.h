#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "common/l10n/app_localizations.h"
#include "common/state/core/port_registry.h"
#include "platform/core/value_notifier.h"

namespace orvane::home {

// The live-aircraft panel and its feed poller, which the aircraft area
// provides. While a member is empty the home page has no aircraft panel.
struct HomeLiveAircraftPort {
  // Gives the feed poller the messages its texts are written in.
  std::function<void(std::shared_ptr<const common::AppLocalizations> messages)> setPollerLocalizations{};
  // Whether the panel is open.
  std::function<platform::ValueNotifier<bool>&()> panelVisibility{};
  // The panel for the visibility, parented by the caller.
  std::function<QWidget*(QWidget* context, bool visible)> buildPanel{};
};
inline common::Port<HomeLiveAircraftPort> homeLiveAircraftPort{"home/ui/HomeLiveAircraftPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::home
