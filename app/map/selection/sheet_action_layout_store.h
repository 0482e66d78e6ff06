#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "map/selection/core/sheet_action_layout.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The user's arrangements of the selection sheets' action bars, one per
// layout id ("camera", "marker", "planShot", ...), kept in the preference
// store under "selectionSheetActionLayouts" as one JSON object of layout
// objects, so an arrangement holds for every sheet of that kind and survives
// restarts. Saves are written in the order they were made. UI thread only.
class SheetActionLayoutStore final : public platform::Listenable {
 public:
  static constexpr const char* kPreferenceKey = "selectionSheetActionLayouts";

  static SheetActionLayoutStore& instance();

  // The first call loads the stored layouts and notifies; later calls do
  // nothing. A stored text that is not a JSON object is logged and leaves the
  // store as it was; members that are not objects are skipped.
  void ensureLoaded();
  bool loaded() const { return loaded_; }

  std::optional<SheetActionLayout> layoutFor(const std::string& layoutId) const;
  // Stores the layout, notifies and saves.
  void setLayout(const std::string& layoutId, SheetActionLayout layout);
  // Forgets the layout; when there was one, notifies and saves.
  void resetLayout(const std::string& layoutId);

  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add(std::move(listener));
  }

  // Forgets every layout and the loaded flag (tests).
  void resetForTesting();

 private:
  void save();

  std::map<std::string, SheetActionLayout> layouts_;
  bool loaded_ = false;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::map
