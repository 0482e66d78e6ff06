#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// How long a tileset root document is kept at most (seconds), less the
// request's delay, and the margin taken off every lifetime (seconds).
inline constexpr std::int64_t kRootDocumentFreshnessCap = 10800;
inline constexpr std::int64_t kRootDocumentSafetyMargin = 2700;

// The freshness fields of a root document's answer, each as received.
struct RootDocumentFreshness {
  std::optional<std::string> cacheControl{};
  std::optional<std::string> vary{};
  std::optional<std::string> age{};
  std::optional<std::string> date{};
};

// Until when a root document fetched from `start` and answered at `now` may
// be served from memory: its single max-age less its age (the larger of the
// "age" field and the "date" field's distance from now) and the request's
// delay, capped at kRootDocumentFreshnessCap less the delay, then shortened
// by kRootDocumentSafetyMargin. None when "no-store" or "no-cache" is given,
// "vary" holds "*", there is not exactly one max-age, or nothing is left.
std::optional<std::chrono::system_clock::time_point> rootDocumentExpiry(
    const RootDocumentFreshness& freshness, std::chrono::system_clock::time_point start,
    std::chrono::system_clock::time_point now);

// Whether the body is a JSON object whose "root" and "asset" are objects.
bool isTilesetRootDocument(std::string_view body);

}  // namespace orvane::user_data
