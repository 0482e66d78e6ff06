#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

// What the home plan pill needs of the background work centre. Start-up
// fills it once the centre exists; until then the pill shows no background
// work. The plan records and the home shell come through
// user_data/plans/ports.h.

// One running background activity, as the work strip names it.
struct BackgroundActivityRef {
  std::string id;
  std::string owner;
  friend bool operator==(const BackgroundActivityRef&, const BackgroundActivityRef&) = default;
};

// The background work centre and its strip.
struct BackgroundWorkPort {
  // The running activities, highest priority and newest first.
  std::function<std::vector<BackgroundActivityRef>()> visibleBackgroundActivities{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenBackgroundWork{};
  // The strip of the first activity, with the number of the others.
  std::function<QWidget*(const BackgroundActivityRef& first, int others,
                         const std::optional<std::set<std::string>>& owners)>
      buildBackgroundWorkStrip{};
};
inline common::Port<BackgroundWorkPort> backgroundWorkPort{"home/plans/BackgroundWork", common::PortNeed::optional};

}  // namespace orvane::home
