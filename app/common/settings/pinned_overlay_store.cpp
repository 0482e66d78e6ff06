#include "common/settings/pinned_overlay_store.h"

#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline settings {

QCoro::Task<> storePinnedOverlays(std::string key, std::vector<std::string> overlayIds) {
  try {
    platform::Preferences::instance().setStringList(key, overlayIds);
  } catch (const std::exception& e) {
    // The sets in memory already changed; they are written whole next time.
    platform::logLine("[display_settings] pinned overlays not stored under " + key + ": " + e.what());
  }
  co_return;
}

}  // namespace orvane::common::settings
