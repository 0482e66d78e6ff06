#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_launch.h"
#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// Preference of the launch location the launch list shows; absent for all.
inline constexpr const char* kRocketLocationFilterKey = "rocket_location_filter";

// The state of one launch list view. The view owns it and hands the actions
// a weak reference: an action that finds it gone after a wait ends silently.
struct LaunchListState {
  common::IssueLog issues{};                      // fetch problems shown above the list
  std::optional<base::DateTime> staleSince{};     // the cached list's time when it came back stale
  std::optional<std::vector<RocketLaunch>> launches{};
  // Why the last load gave no list; none after one that gave a list.
  std::optional<common::FetchOutcome> failure{};
  bool loading = true;     // no list has been received or failed yet
  bool refreshing = false; // a forced refresh is running
  std::optional<std::string> locationFilter{};    // a pad location name, none for all
  // The view's message lookup (the fetch outcome texts) and its rebuild.
  base::MessageLookup messages{};
  std::function<void()> rebuild{};

  void changed() const {
    if (rebuild) rebuild();
  }
};

// Grows by one whenever the location filter is stored or removed.
platform::ValueNotifier<int>& rocketLocationFilterRevision();

// Fetches the upcoming launches (the network first with `force`) into the
// state: a success replaces the list and clears the issues (a stale one adds
// the offline warning); a failure keeps the list and adds the error.
QCoro::Task<> loadLaunchList(std::weak_ptr<LaunchListState> state, bool force = false);
// The list's refresh control: marks the state refreshing, then loads with force.
QCoro::Task<> refreshLaunchList(std::weak_ptr<LaunchListState> state);
// Shows the location (none: all), stores or removes the preference, then
// raises rocketLocationFilterRevision.
QCoro::Task<> setRocketLocationFilter(std::weak_ptr<LaunchListState> state, std::optional<std::string> location);
// The stored location filter into the state; none stored leaves it.
QCoro::Task<> loadRocketLocationFilter(std::weak_ptr<LaunchListState> state);

}  // namespace orvane::aerospace
