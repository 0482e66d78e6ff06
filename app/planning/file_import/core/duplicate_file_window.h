#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::planning {

// How long a file repeating the one accepted just before it is ignored.
inline constexpr std::int64_t kDuplicateFileWindowMicros = 3'000'000;

// Drops a file that repeats the last accepted one within 3 s. Only the last
// accepted key is remembered, and a dropped repeat does not renew it: a file
// sent every 2 s passes at 0 s and 4 s.
class DuplicateFileWindow {
 public:
  // Whether the file with `key`, arriving at `nowMicros`, proceeds; when it
  // does it becomes the last accepted file.
  bool admit(const std::string& key, std::int64_t nowMicros);

 private:
  std::optional<std::string> lastKey_;
  std::int64_t lastAcceptedMicros_ = 0;
};

}  // namespace orvane::planning
