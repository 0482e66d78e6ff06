// Fuzzes the reader of the signed-in user in the backend's login and
// current-user replies, with and without the caller's fallbacks: any JSON
// gives a user or CloudRequestException, nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/cloud_user.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const nlohmann::json reply = orvane::base::parseJsonOrDiscarded(body);
  if (reply.is_discarded()) return 0;
  for (const auto& fallbacks : {std::pair<std::optional<std::string>, std::optional<std::string>>{},
                                std::pair<std::optional<std::string>, std::optional<std::string>>{"u-fallback", "r:fallback"}}) {
    try {
      (void)readCloudUser(reply, fallbacks.first, fallbacks.second);
    } catch (const CloudRequestException&) {
    } catch (...) {
      orvane::fuzz::finding("the user reader threw something other than its request error");
    }
  }
  return 0;
}
