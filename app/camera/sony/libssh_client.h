#pragma once

#include "camera/sony/ssh_client.h"

namespace orvane::camera {

// The SSH client over libssh. Opens the TCP connection to `host`:`port`
// within `limit` (SshError "SSH tcp connect …" otherwise); the connection's
// libssh session lives on a thread of its own, so no call blocks the UI loop.
QCoro::Task<std::shared_ptr<SshClient>> connectLibsshClient(std::string host, int port,
                                                            std::chrono::milliseconds limit);

}  // namespace orvane::camera
