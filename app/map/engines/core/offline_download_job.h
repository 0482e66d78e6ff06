#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// What an offline download is fetching, in the order the run takes them:
// markers, elevation, lightPollution, then maps.
enum class OfflineDownloadPhase { maps, elevation, lightPollution, markers };

// "maps", "elevation", "lightPollution" or "markers".
std::string_view offlineDownloadPhaseName(OfflineDownloadPhase phase);

// One published progress value of the running offline download.
struct OfflineDownloadJob {
  std::int64_t done = 0;  // items finished so far, failed ones included
  std::int64_t total = 0;
  std::int64_t failed = 0;
  std::chrono::system_clock::time_point startedAt{};
  // Set only when the run ends normally: the path of the last pack file
  // written, or "offline" when it wrote none.
  std::optional<std::string> endStatus;
  std::optional<OfflineDownloadPhase> phase;
  std::optional<std::int64_t> remainingMs;

  bool complete() const { return done >= total && endStatus.has_value(); }
  bool operator==(const OfflineDownloadJob&) const = default;
};

}  // namespace orvane::map
