#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <string>

#include "equipment/mount/mount_link.h"

namespace orvane::equipment {

// A TCP stream to a mount's network port, open within `connectTimeout` or
// failing with the socket's error text.
QCoro::Task<std::unique_ptr<MountLink>> openMountTcpLink(std::string host, int port,
                                                         std::chrono::milliseconds connectTimeout);

}  // namespace orvane::equipment
