#include "user_data/forced_update/core/forced_update_policy.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

bool isBlank(std::string_view text) { return trimmed(text).empty(); }

// An integer, a finite number within range (truncated toward zero) or a text
// holding a whole number with optional blanks around it.
std::optional<std::int64_t> buildNumberOf(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double number = std::trunc(value.get<double>());
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
      return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) {
    std::string_view text = trimmed(value.get_ref<const std::string&>());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
  }
  return std::nullopt;
}

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

bool requiresUpdate(const ForcedUpdatePolicy& policy, std::int64_t runningBuild) {
  if (runningBuild < 1) return false;
  if (runningBuild >= policy.latestBuild) return false;
  if (policy.minimumBuild && runningBuild < *policy.minimumBuild) return true;
  if (policy.forcedBuilds.contains(runningBuild)) return true;
  return policy.forceAllOlder;
}

std::optional<std::string> forcedUpdateMessageFor(const ForcedUpdatePolicy& policy, const PolicyLocale& locale) {
  if (policy.messages.empty()) return std::nullopt;
  std::vector<std::string> candidates;
  if (locale.script && !locale.script->empty()) candidates.push_back(locale.language + "-" + *locale.script);
  if (locale.country && !locale.country->empty()) candidates.push_back(locale.language + "-" + *locale.country);
  candidates.push_back(locale.language);
  candidates.emplace_back("default");
  candidates.emplace_back("en");
  for (const std::string& key : candidates) {
    const auto found = policy.messages.find(key);
    if (found != policy.messages.end() && !isBlank(found->second)) return found->second;
  }
  return std::nullopt;
}

nlohmann::ordered_json forcedUpdatePolicyToJson(const ForcedUpdatePolicy& policy) {
  nlohmann::ordered_json json;
  json["versionCode"] = policy.latestBuild;
  json["version"] = policy.latestVersionName;
  json["minVersionCode"] = policy.minimumBuild ? nlohmann::ordered_json(*policy.minimumBuild) : nullptr;
  json["forceVersionCodes"] = nlohmann::ordered_json::array();
  for (std::int64_t build : policy.forcedBuilds) json["forceVersionCodes"].push_back(build);
  json["forceExit"] = policy.forceAllOlder;
  json["forceMessage"] = nlohmann::ordered_json::object();
  for (const auto& [tag, text] : policy.messages) json["forceMessage"][tag] = text;
  return json;
}

std::string encodeForcedUpdatePolicy(const ForcedUpdatePolicy& policy) {
  // Texts typed in the backend's console may hold invalid UTF-8; keep the rest.
  return forcedUpdatePolicyToJson(policy).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ForcedUpdatePolicy> readForcedUpdatePolicy(const nlohmann::json& row) {
  if (!row.is_object()) return std::nullopt;
  const nlohmann::json* latest = member(row, "versionCode");
  const auto latestBuild = latest ? buildNumberOf(*latest) : std::nullopt;
  if (!latestBuild) return std::nullopt;

  ForcedUpdatePolicy policy;
  policy.latestBuild = *latestBuild;
  if (const auto* name = member(row, "version"); name && !name->is_null()) {
    policy.latestVersionName = name->is_string() ? name->get<std::string>()
                                                 : name->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (const auto* minimum = member(row, "minVersionCode")) policy.minimumBuild = buildNumberOf(*minimum);
  if (const auto* forced = member(row, "forceVersionCodes"); forced && forced->is_array()) {
    for (const nlohmann::json& element : *forced) {
      if (const auto build = buildNumberOf(element)) policy.forcedBuilds.insert(*build);
    }
  }
  if (const auto* all = member(row, "forceExit")) policy.forceAllOlder = all->is_boolean() && all->get<bool>();
  if (const auto* messages = member(row, "forceMessage")) {
    if (messages->is_object()) {
      for (const auto& [tag, text] : messages->items()) {
        if (text.is_string()) policy.messages[tag] = text.get<std::string>();
      }
    } else if (messages->is_string() && !isBlank(messages->get_ref<const std::string&>())) {
      policy.messages["default"] = messages->get<std::string>();
    }
  }
  return policy;
}

std::optional<ForcedUpdatePolicy> decodeForcedUpdatePolicy(std::string_view text) {
  const nlohmann::json row = base::parseJsonOrDiscarded(text);
  if (row.is_discarded()) return std::nullopt;
  return readForcedUpdatePolicy(row);
}

}  // namespace orvane::user_data
