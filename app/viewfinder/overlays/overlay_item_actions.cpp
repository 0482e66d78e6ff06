#include "viewfinder/overlays/overlay_item_actions.h"

#include <array>
#include <string_view>

#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {

bool overlayItemHasModeChooser(const std::string& itemId) {
  static constexpr std::array<std::string_view, 3> kWithModes{"clouds", "compositionGrid", "aspectRatio"};
  for (std::string_view id : kWithModes) {
    if (itemId == id) return true;
  }
  return false;
}

QCoro::Task<> onOverlayItemTapped(QWidget* context, OverlayPreferences& preferences, std::string itemId) {
  const OverlayItemActionsPort port = overlayItemActionsPort.get();
  const auto& action = overlayItemHasModeChooser(itemId) ? port.showOverlayItemModes : port.toggleOverlayItem;
  if (action) {
    co_await action(context, preferences, itemId);
  } else {
    platform::logLine("[viewfinder] the overlay item \"" + itemId + "\" is not available");
  }
  platform::services::playHaptic(platform::services::HapticKind::light);
}

}  // namespace orvane::viewfinder
