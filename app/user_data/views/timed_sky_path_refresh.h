#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/date_time.h"
#include "common/context/planning_context.h"

namespace orvane::user_data {

// When a timed item's view recomputes the sky path of the item's time
// windows: once when the view starts and again each time it is given another
// item. Each refresh stores the path, publishes it (none too) and, when there
// is a path and a window, moves the planning time to the first window's start
// without the selection tick.
//
// `Item` has `windows`, a list whose elements have a `start` instant. Items
// are shared, not copied: a new item is a new object, and only a new object
// makes the view recompute, even when another object holds equal windows.
template <typename Item, typename Path>
class TimedSkyPathRefresh {
 public:
  using SharedItem = std::shared_ptr<const Item>;
  struct Hooks {
    // Given null when the view has no item.
    std::function<std::optional<Path>(const SharedItem&)> computePath;
    std::function<void(const std::optional<Path>&)> publishPath;
    // Defaults to the process's planning context.
    std::function<void(const base::DateTime&)> setPlanningTime = [](const base::DateTime& time) {
      common::context::setPlanningTime(time, false);
    };
  };

  // Starts the view: runs the first refresh.
  TimedSkyPathRefresh(Hooks hooks, SharedItem item) : hooks_(std::move(hooks)), item_(std::move(item)) { refresh(); }

  // The owner rebuilt the view with `item`: the same object changes nothing.
  void updateItem(SharedItem item) {
    if (item == item_) return;
    item_ = std::move(item);
    refresh();
  }

  const SharedItem& item() const { return item_; }
  const std::optional<Path>& path() const { return path_; }

 private:
  void refresh() {
    path_ = hooks_.computePath(item_);
    hooks_.publishPath(path_);
    if (path_ && item_ && !item_->windows.empty()) hooks_.setPlanningTime(item_->windows.front().start);
  }

  Hooks hooks_;
  SharedItem item_;
  std::optional<Path> path_;
};

}  // namespace orvane::user_data
