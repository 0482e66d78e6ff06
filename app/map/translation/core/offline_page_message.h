#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::map {

// One message of the engine page, as the page posts it.
struct OfflinePageMessage {
  enum class Kind {
    ready,      // {"ready": true}: the engine accepts requests
    reply,      // {"id", "result"} or {"id", "error"}
    malformed,  // not JSON, or JSON that is not an object
  };
  Kind kind = Kind::malformed;
  // For a reply: the request id when "id" is an integer (other ids match no
  // request), whether "error" was present, and "result" (null when absent).
  std::optional<std::int64_t> id;
  bool failed = false;
  nlohmann::json result;
};

OfflinePageMessage decodeOfflinePageMessage(std::string_view text);

// The script that hands one request to the page:
// window.OrvaneOffline.dispatch({"id":…,"method":…,"args":{…}});
std::string offlinePageRequestScript(std::int64_t id, const std::string& method, const nlohmann::json& args);

}  // namespace orvane::map
