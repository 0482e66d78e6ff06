#include "community/feedback/core/update_identity.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/json_parse.h"

namespace orvane::community {
namespace {

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ^\d+\.\d+\.\d+$
bool isThreePartVersion(std::string_view text) {
  int groups = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    if (!allDigits(text.substr(0, dot))) return false;
    ++groups;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return groups == 3;
}

[[noreturn]] void unavailable(const std::string& why) {
  throw UpdateAvailabilityError("Update availability unavailable. (" + why + ")");
}

}  // namespace

nlohmann::json updateIdentityFor(std::string_view market, std::string_view versionName,
                                 std::string_view buildNumber, std::optional<std::int64_t> promptCode,
                                 std::optional<std::int64_t> promptAt) {
  std::int64_t build = 0;
  const auto [end, error] = std::from_chars(buildNumber.data(), buildNumber.data() + buildNumber.size(), build);
  if (error != std::errc() || end != buildNumber.data() + buildNumber.size() || build <= 0 ||
      !isThreePartVersion(versionName)) {
    return nlohmann::json::object();
  }
  nlohmann::json identity = nlohmann::json::object();
  if (promptCode) identity["updatePromptCode"] = *promptCode;
  if (promptAt) identity["updatePromptAt"] = *promptAt;
  identity["updateMarket"] = std::string(market);
  identity["appVersion"] = std::string(versionName);
  identity["appBuild"] = build;
  return identity;
}

bool readUpdateAvailability(int status, std::string_view body) {
  if (status != 200) unavailable("status " + std::to_string(status));
  const nlohmann::json reply = base::parseJsonOrDiscarded(body);
  if (reply.is_discarded() || !reply.is_object()) unavailable("the reply is no JSON object");
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) unavailable("the reply has no \"result\" object");
  return result->value("available", nlohmann::json()) == nlohmann::json(true);
}

}  // namespace orvane::community
