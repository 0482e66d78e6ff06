#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

// The sky target a selection puts in the viewfinder: "transit:" with the
// first transit's station name (without a " (TLE)" or " (OEM)" tag), "@" and
// its instant in milliseconds since the epoch, when there are transits;
// otherwise "pass:" with the selected pass's satellite, "@" and its time;
// otherwise none. Transits take precedence over a pass.
struct SkyTargetSelection {
  std::string name;
  base::DateTime time;
};
std::optional<std::string> skyTargetKey(const std::optional<SkyTargetSelection>& firstTransit,
                                        const std::optional<SkyTargetSelection>& selectedPass);

// Makes a newly picked aircraft, station pass or station transit visible in
// the viewfinder's overlay while the viewfinder shows, even when the user
// had switched the matching item off. It remembers what it last acted on, so
// a repeat of the same selection does nothing; an empty selection is
// forgotten also while the viewfinder is hidden. One for the process; its
// listeners stay. UI loop.
class OverlaySelectionWatcher {
 public:
  struct Sources {
    std::function<bool()> viewfinderShown{};
    // The selected aircraft's identifier, none without one.
    std::function<std::optional<std::string>()> aircraftId{};
    // The current sky-target key (skyTargetKey of the selections).
    std::function<std::optional<std::string>()> skyTargetKey{};
    // The viewfinder-shown flag, the aircraft selection, the selected pass
    // and the transit results, in this order.
    std::vector<platform::Listenable*> watched{};
    // Switch the overlay's aircraft item / satellite item on when it is off.
    std::function<void()> showAircraftItem{};
    std::function<void()> showSatelliteItem{};
  };

  // Listens to every watched holder, then runs the listener once.
  explicit OverlaySelectionWatcher(Sources sources);
  OverlaySelectionWatcher(const OverlaySelectionWatcher&) = delete;
  OverlaySelectionWatcher& operator=(const OverlaySelectionWatcher&) = delete;

  // The listener of every watched holder.
  void onSelectionsChanged();
  const std::optional<std::string>& rememberedAircraft() const { return aircraft_; }
  const std::optional<std::string>& rememberedSkyTarget() const { return skyTarget_; }

 private:
  Sources sources_;
  std::optional<std::string> aircraft_;
  std::optional<std::string> skyTarget_;
  std::vector<platform::ListenerHandle> listeners_;
};

// The process's watcher, made on the first call from the sources that call
// gives (later calls return it and ignore theirs).
OverlaySelectionWatcher& overlaySelectionWatcher(OverlaySelectionWatcher::Sources sources = {});

}  // namespace orvane::home
