/*
 * Keeps two process-wide slots, one for a floating panel and one for an overlay flow, and removes
 * the old entry when a different one is recorded.
 */
#include "map/state/map_popup_overlay.h"

#include <utility>

namespace orvane::map {

namespace {

platform::ui::OverlayEntry& popupEntry() {
  static platform::ui::OverlayEntry entry;
  return entry;
}

platform::ui::OverlayEntry& flowEntry() {
  static platform::ui::OverlayEntry entry;
  return entry;
}

}  // namespace

void setMapPopupOverlay(platform::ui::OverlayEntry entry) {
  if (popupEntry().isMounted() && !(popupEntry() == entry)) popupEntry().remove();
  popupEntry() = std::move(entry);
}

bool mapPopupOverlayShown() { return popupEntry().isMounted(); }

bool dismissMapPopupOverlay() {
  // The slot is emptied before the entry is removed, so code run by the removal already finds no
  // panel.
  platform::ui::OverlayEntry entry = std::exchange(popupEntry(), {});
  if (!entry.isMounted()) return false;
  entry.remove();
  return true;
}

void setOverlayFlow(platform::ui::OverlayEntry entry) {
  if (flowEntry().isMounted() && !(flowEntry() == entry)) flowEntry().remove();
  flowEntry() = std::move(entry);
}

void dismissOverlayFlow() { std::exchange(flowEntry(), {}).remove(); }

}  // namespace orvane::map
