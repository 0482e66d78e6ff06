#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The backend's word on which builds of the application must be updated
// before they may be used, with the text of the blocking dialog per locale.
// The empty policy (a backend without a policy row) never forces anything.
struct ForcedUpdatePolicy {
  std::int64_t latestBuild = 0;                      // "versionCode"
  std::string latestVersionName;                     // "version"; empty when not given
  std::optional<std::int64_t> minimumBuild;          // "minVersionCode"
  std::set<std::int64_t> forcedBuilds;               // "forceVersionCodes"
  bool forceAllOlder = false;                        // "forceExit"
  std::map<std::string, std::string> messages;       // "forceMessage": locale tag -> text

  friend bool operator==(const ForcedUpdatePolicy&, const ForcedUpdatePolicy&) = default;
};

// The parts of the locale the dialog text is chosen for, as the platform's
// locale reports them (deprecated subtags already replaced: "he", not "iw").
struct PolicyLocale {
  std::string language;
  std::optional<std::string> script;
  std::optional<std::string> country;
};

// Whether the running build must be updated. A build number below 1 (it could
// not be read) and a build at or above the latest are never forced; below the
// minimum or among the forced builds it is; otherwise the force-all flag says.
bool requiresUpdate(const ForcedUpdatePolicy& policy, std::int64_t runningBuild);

// The dialog text for the locale: the first non-blank text stored under
// language-script, language-country, language, "default", "en" (in that
// order, as stored); none when no key qualifies.
std::optional<std::string> forcedUpdateMessageFor(const ForcedUpdatePolicy& policy, const PolicyLocale& locale);

// The record's JSON: "versionCode", "version", "minVersionCode" (null when
// absent), "forceVersionCodes", "forceExit", "forceMessage", in that order.
nlohmann::ordered_json forcedUpdatePolicyToJson(const ForcedUpdatePolicy& policy);
// The JSON text of forcedUpdatePolicyToJson, as it is stored between checks.
std::string encodeForcedUpdatePolicy(const ForcedUpdatePolicy& policy);

// A policy row of the backend (or a stored record): none unless "versionCode"
// is an integer, a number (truncated) or a numeric text. The other members
// are read leniently: a mistyped one takes its default, a forced build or a
// message that cannot be read is skipped.
std::optional<ForcedUpdatePolicy> readForcedUpdatePolicy(const nlohmann::json& row);
// The stored JSON text read back the same way; none for a text that is not JSON.
std::optional<ForcedUpdatePolicy> decodeForcedUpdatePolicy(std::string_view text);

}  // namespace orvane::user_data
