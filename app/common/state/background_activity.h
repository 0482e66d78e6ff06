#pragma once

#include <optional>
#include <set>
#include <string>

#include "common/state/background_work_centre.h"

namespace orvane::common::inline state {

// A named group of activities (one per page): it names their ids with its
// prefix and remembers them, so that the page can cancel them together.
struct BackgroundWorkScope {
  std::string prefix;
  std::set<std::string> ids{};
};

// One registered activity of a centre.
struct BackgroundWorkHandle {
  BackgroundWorkCentre* centre = nullptr;
  std::string id;
};

// The scope's prefix, ":" and `name`; remembers the id in the scope.
std::string scopedWorkId(BackgroundWorkScope& scope, const std::string& name);

// True when the centre holds a running activity with that id.
bool isActivityRunning(const BackgroundWorkCentre& centre, const std::string& id);

// Registers a running activity (replacing one of the same id) and notifies.
BackgroundWorkHandle startActivity(BackgroundWorkCentre& centre, BackgroundWorkGroup group, const std::string& id,
                                   BackgroundWorkPriority priority, const std::string& title,
                                   std::optional<std::string> detail = std::nullopt,
                                   BackgroundWorkOwner owner = BackgroundWorkOwner::map);

// Updates the detail and progress (none: undetermined) of a running activity;
// `busy` false with no progress reads as done (1.0).
void updateActivity(const BackgroundWorkHandle& handle, const std::string& detail, std::optional<double> progress,
                    bool busy = true);

// Marks the activity complete, with a last detail when given.
void completeActivity(const BackgroundWorkHandle& handle, std::optional<std::string> detail = std::nullopt);

// Marks the activity failed with `error`, and the detail when given.
void failActivity(const BackgroundWorkHandle& handle, const std::string& error,
                  std::optional<std::string> detail = std::nullopt);

// Marks every remembered activity of the scope that still runs canceled and
// forgets them.
void cancelScopeWork(BackgroundWorkCentre& centre, BackgroundWorkScope& scope);

}  // namespace orvane::common::state
