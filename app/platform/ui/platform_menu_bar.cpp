#include "platform/ui/platform_menu_bar.h"

#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {

PlatformMenuBar& PlatformMenuBar::instance() {
  static PlatformMenuBar bar;
  return bar;
}

void PlatformMenuBar::setMenus(std::vector<PlatformMenu> menus) {
  menus_ = std::move(menus);
  notify();
}

void PlatformMenuBar::clear() {
  if (menus_.empty()) return;
  menus_.clear();
  notify();
}

ListenerHandle PlatformMenuBar::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { invokeReportingErrors(listener); });
}

void PlatformMenuBar::notify() {
  ++revision_;
  listeners_.notify();
}

const PlatformMenuItem* findPlatformMenuItem(const std::vector<PlatformMenuItem>& items, std::string_view id) {
  for (const PlatformMenuItem& item : items) {
    if (item.id == id) return &item;
    if (const PlatformMenuItem* found = findPlatformMenuItem(item.children, id)) return found;
  }
  return nullptr;
}

}  // namespace orvane::platform::ui
