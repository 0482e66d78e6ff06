#pragma once

#include <optional>
#include <string>

namespace orvane::weather {

// The card-cache key ("space_weather" kind) of the spacecraft the real-time
// solar-wind feed last named; the body is the name as plain text.
inline constexpr const char* kActiveProbeCacheKey = "orvane_cards-cache://space-weather/solar-wind/active-probe";

// Remembers `name`, trimmed, for the process and in the card cache; an empty
// name changes nothing. A failed cache write is ignored.
void storeActiveProbe(const std::string& name);

// The remembered spacecraft; else the stored name (trimmed), which is then
// remembered; none when neither holds a name. The stored name never expires.
std::optional<std::string> loadActiveProbe();

// Forgets the process's copy, so that a test starts as a new process does.
void forgetActiveProbeForTesting();

}  // namespace orvane::weather
