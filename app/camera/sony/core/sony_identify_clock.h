#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvane::camera {

// When each camera address last told its name to an identify. A Sony body
// needs a moment after such a short PTP/IP handshake before it takes the
// full connection, which waits out the rest of kSettle.
class SonyIdentifyClock {
 public:
  static constexpr std::chrono::milliseconds kSettle{2000};

  void noteIdentified(const std::string& host, std::int64_t atMicros) { identified_[host] = atMicros; }

  // How long a full connection to `host` at `nowMicros` still waits: the
  // whole milliseconds left of kSettle after the last identify, none when
  // there was none or it is that long ago. A last identify that lies ahead
  // of `nowMicros` (the system time was set back) waits kSettle at most.
  std::optional<std::chrono::milliseconds> settlingWait(const std::string& host, std::int64_t nowMicros) const;

 private:
  std::map<std::string, std::int64_t> identified_;
};

// The clock of this process's identifies; its entries are never removed.
SonyIdentifyClock& processSonyIdentifyClock();

}  // namespace orvane::camera
