#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The operator's configuration values by key, as the backend's "Constant"
// class holds them.
using RemoteConfigValues = std::map<std::string, std::string>;

// The keys asked of the backend, in the order they are sent.
inline constexpr std::array<std::string_view, 3> kRemoteConfigKeys{"mapboxToken", "mapboxEnabled",
                                                                   "amapHybridComposition"};

// Bytes that are not JSON at all, with the source named in what().
class RemoteConfigFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cached values: the members of the object whose name and value are both
// texts; none when the JSON is not an object. Throws RemoteConfigFormatError
// naming `source` for text that is not JSON.
std::optional<RemoteConfigValues> readRemoteConfigCacheText(std::string_view text, std::string_view source);

// The values of a "Constant" query reply: for each result with a non-empty
// text "key" and a text "value", the later winning for a repeated key. None
// when the body is not an object or has no "results" list. Throws
// RemoteConfigFormatError naming `source` for a body that is not JSON.
std::optional<RemoteConfigValues> readRemoteConfigReply(std::string_view body, std::string_view source);

// The cache text of the values: one JSON object, member name = key.
std::string remoteConfigCacheText(const RemoteConfigValues& values);

}  // namespace orvane::user_data
