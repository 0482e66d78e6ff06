#pragma once

#include <qcoro/qcorotask.h>

#include "community/feedback/feedback_listing.h"

namespace orvane::root {

// Who a feedback message comes from, as far as the application can tell: the
// package information's name, version and build, and the operating system's
// version (empty when it cannot be read). Start-up installs it as the
// feedback service's author identity.
QCoro::Task<community::FeedbackIdentity> feedbackIdentity();

// How a platform's own update check ended. This platform has none: the
// application's update check always uses its own logic.
enum class PlatformUpdateStatus { notHandled };
QCoro::Task<PlatformUpdateStatus> platformUpdateStatus();

}  // namespace orvane::root
