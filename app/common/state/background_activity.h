#pragma once

#include <functional>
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

// A scope whose prefix is `name`, ":" and a number no other scope of the
// process had, so that two instances of a page never share ids.
BackgroundWorkScope makeBackgroundWorkScope(const std::string& name);

// The scope's prefix, ":" and `key`; remembers the id in the scope.
std::string scopedId(BackgroundWorkScope& scope, const std::string& key);

// Cancels (or cancels again, when already ended) every activity the scope
// named, with `message` when given, and forgets them.
void cancelAll(BackgroundWorkCentre& centre, BackgroundWorkScope& scope,
               std::optional<std::string> message = std::nullopt);

// Reports a step; cancellation stays as it is.
void updateProgress(const BackgroundWorkHandle& handle, std::optional<std::string> message,
                    std::optional<double> progress = std::nullopt, bool clearProgress = false);

// Ends the activity as complete, with a last message when given.
void completeActivity(const BackgroundWorkHandle& handle, std::optional<std::string> message = std::nullopt);

// Ends the activity as failed with `error`, and the message when given.
void failActivity(const BackgroundWorkHandle& handle, const std::string& error,
                  std::optional<std::string> message = std::nullopt);

}  // namespace orvane::common::state
