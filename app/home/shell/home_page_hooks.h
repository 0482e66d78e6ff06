#pragma once

#include <QWidget>
#include <functional>

namespace orvane::home {

// What the home page lends the shell's actions while it exists: set when it
// is built, emptied when it goes. An action that finds a member empty does
// without it (there is no home page to act on).
struct HomePageHooks {
  // Resets the home map's transient selections (selected pin, track, aircraft
  // and the like).
  std::function<void()> clearHomeSelection{};
  // Switches the viewfinder pane on or off (nothing when it already is);
  // switching it off stops the viewfinder's aircraft feed.
  std::function<void(bool on)> setViewfinderMode{};
};

// The process's hooks, empty until a home page fills them.
HomePageHooks& homePageHooks();

}  // namespace orvane::home
