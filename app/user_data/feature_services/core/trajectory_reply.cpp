#include "user_data/feature_services/core/trajectory_reply.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

constexpr std::string_view kSource = "rocket trajectory service: ";

TrajectoryMissionReply failed(std::string_view why) { return {.missionId = std::nullopt, .failure = std::string(kSource) + std::string(why)}; }

std::string withoutTrailingSlash(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base);
}

}  // namespace

TrajectoryMissionReply readTrajectoryMissionReply(std::string_view body) {
  const nlohmann::json reply = base::parseJsonOrDiscarded(body);
  if (reply.is_discarded()) return failed("the mission reply is not JSON");
  if (!reply.is_array()) return failed("the mission reply is not a list");
  if (reply.empty()) return failed("no mission for this launch");
  const nlohmann::json& first = reply.front();
  if (!first.is_object()) return failed("the first mission is not an object");
  const auto id = first.find("id");
  if (id == first.end()) return failed("the first mission has no id");
  if (id->is_string() && !id->get<std::string>().empty()) return {.missionId = id->get<std::string>(), .failure = {}};
  if (id->is_number_integer()) return {.missionId = id->dump(), .failure = {}};
  if (id->is_number_float()) {
    const double value = id->get<double>();
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9e15) {
      char digits[32];
      std::snprintf(digits, sizeof digits, "%.0f", value);
      return {.missionId = std::string(digits), .failure = {}};
    }
  }
  return failed("the first mission's id is not a text or a whole number");
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string trajectoryMissionRequestUrl(std::string_view apiBase, std::string_view launchLibraryId) {
  return withoutTrailingSlash(apiBase) + "/v3/mission?launchLibraryId=" + percentEncode(launchLibraryId);
}

std::string trajectoryPageUrl(std::string_view pageBase, std::string_view missionId) {
  return withoutTrailingSlash(pageBase) + "/path-tracker?missions=" + percentEncode(missionId);
}

}  // namespace orvane::user_data
