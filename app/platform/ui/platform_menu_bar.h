#pragma once

#include <QKeySequence>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {

// The standard items whose behaviour the host supplies: the application
// declares where they stand, the host makes them work and titles them.
enum class HostMenuItem {
  services,
  hide,
  hideOthers,
  showAll,
  quit,
  toggleFullScreen,
  minimize,
  zoom,
  bringAllToFront,
};

// One entry of a native menu: an action item (label, onSelected, optional
// shortcut), a host item (hostItem set), a submenu (label and children) or a
// group (isGroup: its children, set apart from their neighbours by
// separators). `id` names the entry for lookups ("edit.copy").
struct PlatformMenuItem {
  std::string id{};
  std::string label{};
  std::function<void()> onSelected{};
  QKeySequence shortcut{};
  std::optional<HostMenuItem> hostItem{};
  std::vector<PlatformMenuItem> children{};
  bool isGroup = false;
};

// One top-level menu of the menu bar.
struct PlatformMenu {
  std::string id{};
  std::string title{};
  std::vector<PlatformMenuItem> items{};
};

// The menu bar that the application declares for the window; the host shows
// it natively and rebuilds it whenever a new declaration arrives. One for the
// process; UI thread.
class PlatformMenuBar {
 public:
  static PlatformMenuBar& instance();

  // Replaces the declared menus and tells the listeners.
  void setMenus(std::vector<PlatformMenu> menus);
  // Withdraws the declaration (the application view that made it has gone).
  void clear();
  const std::vector<PlatformMenu>& menus() const { return menus_; }
  // Counts the declarations made, so a listener can tell them apart.
  unsigned revision() const { return revision_; }

  ListenerHandle addListener(std::function<void()> listener);

 private:
  PlatformMenuBar() = default;
  void notify();

  std::vector<PlatformMenu> menus_;
  unsigned revision_ = 0;
  ListenerList<> listeners_;
};

// The entry with `id` among `items` and their children, or nullptr.
const PlatformMenuItem* findPlatformMenuItem(const std::vector<PlatformMenuItem>& items, std::string_view id);

}  // namespace orvane::platform::ui
