#pragma once

#include <qcoro/qcorotask.h>

#include <string>

namespace orvane::root {

// Who a feedback message comes from, as far as the application can tell:
// its package, version and build, and the operating system's version (empty
// when it cannot be read).
struct FeedbackIdentity {
  std::string packageName{};
  std::string versionName{};
  std::string buildNumber{};
  std::string osVersion{};

  bool operator==(const FeedbackIdentity&) const = default;
};

// The identity for the feedback service's author hook.
QCoro::Task<FeedbackIdentity> feedbackIdentity();

// How a platform's own update check ended. This platform has none: the
// application's update check always uses its own logic.
enum class PlatformUpdateStatus { notHandled };
QCoro::Task<PlatformUpdateStatus> platformUpdateStatus();

}  // namespace orvane::root
