#pragma once

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::planning {

// A request to the home tools panel: the dotted feature path to open (may be
// empty), the tab to show (the panel clamps it to 0..4), whether the feature
// opens directly, and an option flag.
struct HomePanelRequest {
  std::string featurePath;
  int tabIndex = 0;
  bool openDirectly = false;
  bool option = false;

  bool operator==(const HomePanelRequest&) const = default;
};

// The process's pending request to the home tools panel, none when nothing
// waits; the panel clears it once it has taken it. Requests equal to the
// pending one are still announced, so that opening the same tab twice works.
class HomePanelRequests {
 public:
  static HomePanelRequests& instance();

  const std::optional<HomePanelRequest>& pending() const { return holder_.value(); }
  platform::Listenable& listenable() { return holder_; }
  // Sets the pending request and tells the listeners.
  void publish(HomePanelRequest request);
  // Takes the pending request out, none when there is none.
  std::optional<HomePanelRequest> take();

 private:
  platform::ValueNotifier<std::optional<HomePanelRequest>> holder_;
};

}  // namespace orvane::planning
