#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The trimmed text as a finite number; none for anything else.
std::optional<double> parseFiniteNumber(std::string_view text);

// What an app link's focus-distance value asks for: the focus follows the
// scene pin, or it is fixed at a distance in metres.
struct FocusDistanceRequest {
  bool followScene = false;
  double fixedMetres = 0;  // above 0 when not following the scene
  friend bool operator==(const FocusDistanceRequest&, const FocusDistanceRequest&) = default;
};

// Reads the value: "scene" or "subject" (any case) follow the scene; a finite
// number above 0 is a fixed distance; empty, missing and anything else ask
// for nothing.
std::optional<FocusDistanceRequest> readFocusDistanceParameter(const std::optional<std::string>& value);

}  // namespace orvane::user_data
