#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/context/planning_context.h"

namespace orvane::user_data {

// One time window of a timed item, start and end instants.
struct SkyTimeWindow {
  base::DateTime start;
  base::DateTime end;
};

// The windows of an item are shared, not copied: a new list is a new object,
// and only a new object makes the view recompute.
using SkyTimeWindows = std::shared_ptr<const std::vector<SkyTimeWindow>>;

// When a timed item's view recomputes the sky path of its windows: once when
// the view starts and again each time it is given another window list. Each
// refresh stores the path, publishes it (none too) and, when there is a path
// and a window, moves the planning time to the first window's start without
// the selection tick.
template <typename Path>
class TimedSkyPathRefresh {
 public:
  struct Hooks {
    std::function<std::optional<Path>(const SkyTimeWindows&)> computePath;
    std::function<void(const std::optional<Path>&)> publishPath;
    // Defaults to the process's planning context.
    std::function<void(const base::DateTime&)> setPlanningTime = [](const base::DateTime& time) {
      common::context::setPlanningTime(time, false);
    };
  };

  // Starts the view: runs the first refresh.
  TimedSkyPathRefresh(Hooks hooks, SkyTimeWindows windows) : hooks_(std::move(hooks)), windows_(std::move(windows)) {
    refresh();
  }

  // The owner rebuilt the view with `windows`: the same list object changes
  // nothing, even when another object would hold equal windows.
  void updateWindows(SkyTimeWindows windows) {
    if (windows == windows_) return;
    windows_ = std::move(windows);
    refresh();
  }

  const std::optional<Path>& path() const { return path_; }

 private:
  void refresh() {
    path_ = hooks_.computePath(windows_);
    hooks_.publishPath(path_);
    if (path_ && windows_ && !windows_->empty()) hooks_.setPlanningTime(windows_->front().start);
  }

  Hooks hooks_;
  SkyTimeWindows windows_;
  std::optional<Path> path_;
};

}  // namespace orvane::user_data
