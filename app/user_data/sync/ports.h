#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// Where the application stands in its lifecycle, for the sync's notices.
struct AppForeground {
  bool resumed = false;  // in the foreground
  std::optional<std::chrono::steady_clock::time_point> resumedAt{};  // when it last came there, if it did
};

// What the sync failure notice needs from the shell and the root view.
// Without it the notice only records the failure.
struct SyncNoticeShellPort {
  // The lifecycle state; none while it is not known.
  std::function<std::optional<AppForeground>()> foreground{};
  // Posts the home banner "sync_failed", whose retry runs a full sync.
  std::function<void()> postSyncFailedBanner{};
  // Shows `text` for staff through the root messenger, 20 s, with the action
  // "Copy" that puts `copyText` on the clipboard.
  std::function<void(std::string text, std::string copyText)> showStaffNotice{};
};
inline common::Port<SyncNoticeShellPort> syncNoticeShellPort{"user_data/sync/SyncNoticeShellPort",
                                                              common::PortNeed::optional};

}  // namespace orvane::user_data
