#include "map/engines/providers/core/credential_verdicts.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;

struct Row {
  std::string_view code;
  R reachability;
  std::string_view key;  // empty for a success
};

CredentialCheckResult verdict(const CredentialTexts& texts, R reachability, std::string_view key,
                              const std::map<std::string, std::string>& arguments = {}) {
  std::string message = texts(key, arguments);
  return {.reachability = reachability, .message = message, .explanation = message};
}

template <std::size_t N>
std::optional<CredentialCheckResult> fromTable(const CredentialTexts& texts, const std::array<Row, N>& table,
                                               std::string_view code, std::string_view otherKey) {
  for (const Row& row : table) {
    if (row.code != code) continue;
    if (row.key.empty()) return std::nullopt;
    return verdict(texts, row.reachability, row.key);
  }
  return verdict(texts, R::unknown, otherKey, {{"code", std::string(code)}});
}

std::string trimmed(std::string_view text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  auto first = std::find_if(text.begin(), text.end(), notSpace);
  auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The tables are sized by their rows: a spare slot would be an empty code
// read as a success.
constexpr auto kGoogle = std::to_array<Row>({{"OK", R::working, ""},
                                             {"ZERO_RESULTS", R::working, ""},
                                             {"DATA_NOT_AVAILABLE", R::working, ""},
                                             {"REQUEST_DENIED", R::invalid, "cred_gstatus_request_denied"},
                                             {"OVER_DAILY_LIMIT", R::invalid, "cred_gstatus_over_daily_limit"},
                                             {"OVER_QUERY_LIMIT", R::slow, "cred_gstatus_over_query_limit"},
                                             {"UNKNOWN_ERROR", R::unreachable, "cred_gstatus_unknown_error"},
                                             {"INVALID_REQUEST", R::unknown, "cred_gstatus_invalid_request"}});

constexpr auto kTencent = std::to_array<Row>({{"0", R::working, ""},
                                              {"347", R::working, ""},
                                              {"110", R::invalid, "cred_tstatus_110"},
                                              {"111", R::invalid, "cred_tstatus_111"},
                                              {"112", R::invalid, "cred_tstatus_112"},
                                              {"113", R::invalid, "cred_tstatus_113"},
                                              {"120", R::slow, "cred_tstatus_120"},
                                              {"121", R::slow, "cred_tstatus_121"},
                                              {"190", R::invalid, "cred_tstatus_190"},
                                              {"199", R::invalid, "cred_tstatus_199"},
                                              {"301", R::invalid, "cred_tstatus_301"},
                                              {"311", R::invalid, "cred_tstatus_311"}});

constexpr auto kBaidu = std::to_array<Row>({{"0", R::working, ""},
                                            {"1", R::unreachable, "cred_bstatus_1"},
                                            {"2", R::unknown, "cred_bstatus_2"},
                                            {"3", R::invalid, "cred_bstatus_3"},
                                            {"4", R::slow, "cred_bstatus_4"},
                                            {"5", R::invalid, "cred_bstatus_5"},
                                            {"101", R::invalid, "cred_bstatus_101"},
                                            {"200", R::invalid, "cred_bstatus_200"},
                                            {"201", R::invalid, "cred_bstatus_201"},
                                            {"202", R::invalid, "cred_bstatus_202"},
                                            {"203", R::invalid, "cred_bstatus_203"},
                                            {"210", R::invalid, "cred_bstatus_210"},
                                            {"211", R::invalid, "cred_bstatus_211"},
                                            {"240", R::invalid, "cred_bstatus_240"},
                                            {"302", R::slow, "cred_bstatus_302"},
                                            {"401", R::slow, "cred_bstatus_401"}});

constexpr auto kAmap = std::to_array<Row>({{"10000", R::working, ""},
                                           {"10001", R::invalid, "cred_astatus_10001"},
                                           {"10002", R::invalid, "cred_astatus_10002"},
                                           {"10003", R::slow, "cred_astatus_10003"},
                                           {"10004", R::slow, "cred_astatus_10004"},
                                           {"10005", R::invalid, "cred_astatus_10005"},
                                           {"10006", R::invalid, "cred_astatus_10006"},
                                           {"10007", R::invalid, "cred_astatus_10007"},
                                           {"10008", R::invalid, "cred_astatus_10008"},
                                           {"10009", R::invalid, "cred_astatus_10009"},
                                           {"10012", R::invalid, "cred_astatus_10012"},
                                           {"10013", R::invalid, "cred_astatus_10013"},
                                           {"10026", R::invalid, "cred_astatus_10026"},
                                           {"10041", R::invalid, "cred_astatus_10041"},
                                           {"40000", R::slow, "cred_astatus_40000"}});

constexpr auto kHuawei = std::to_array<Row>({{"0", R::working, ""},
                                             {"010004", R::working, ""},
                                             {"6", R::invalid, "cred_hstatus_6"},
                                             {"403", R::invalid, "cred_hstatus_403"},
                                             {"010002", R::invalid, "cred_hstatus_010002"},
                                             {"010003", R::invalid, "cred_hstatus_010003"},
                                             {"010005", R::invalid, "cred_hstatus_010005"},
                                             {"010017", R::invalid, "cred_hstatus_010017"},
                                             {"010006", R::slow, "cred_hstatus_010006"},
                                             {"010024", R::slow, "cred_hstatus_010024"},
                                             {"010027", R::slow, "cred_hstatus_010027"},
                                             {"010037", R::slow, "cred_hstatus_010037"},
                                             {"111", R::unreachable, "cred_hstatus_111"}});

// A JSON field as code text: a string as it is, an integer in decimal.
std::optional<std::string> codeText(const nlohmann::json& object, const char* field) {
  const auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  if (it->is_number()) return it->dump();
  return std::nullopt;
}

std::string stringField(const nlohmann::json& object, const char* field) {
  const auto it = object.find(field);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool isGoogleWebService(std::string_view id) {
  return id == "google_geocoding" || id == "google_elevation" || id == "google_timezone";
}

CredentialCheckResult rejected(const CredentialTexts& texts, std::string message) {
  if (message.empty()) return verdict(texts, R::invalid, "cred_check_server_rejected");
  return {.reachability = R::invalid, .message = message, .explanation = message};
}

}  // namespace

std::optional<CredentialCheckResult> googleStatusVerdict(const CredentialTexts& texts, std::string_view status,
                                                         std::string_view errorMessage) {
  std::optional<CredentialCheckResult> result;
  const auto row = std::find_if(kGoogle.begin(), kGoogle.end(), [&](const Row& r) { return r.code == status; });
  if (row != kGoogle.end()) {
    if (row->key.empty()) return std::nullopt;
    result = verdict(texts, row->reachability, row->key);
  } else {
    result = CredentialCheckResult{.reachability = R::invalid, .message = std::string(status)};
  }
  if (const std::string extra = trimmed(errorMessage); !extra.empty()) result->message += " " + extra;
  result->explanation = result->message;
  return result;
}

std::optional<CredentialCheckResult> tencentStatusVerdict(const CredentialTexts& texts, std::string_view status) {
  return fromTable(texts, kTencent, status, "cred_tstatus_other");
}

std::optional<CredentialCheckResult> baiduStatusVerdict(const CredentialTexts& texts, std::string_view status) {
  return fromTable(texts, kBaidu, status, "cred_bstatus_other");
}

std::optional<CredentialCheckResult> amapInfocodeVerdict(const CredentialTexts& texts, std::string_view infocode) {
  return fromTable(texts, kAmap, infocode, "cred_astatus_other");
}

std::optional<CredentialCheckResult> huaweiReturnCodeVerdict(const CredentialTexts& texts,
                                                             std::string_view returnCode) {
  return fromTable(texts, kHuawei, returnCode, "cred_hstatus_other");
}

std::optional<CredentialCheckResult> mapboxHttpVerdict(const CredentialTexts& texts, int httpStatus) {
  switch (httpStatus) {
    case 401: return verdict(texts, R::invalid, "cred_mstatus_401");
    case 403: return verdict(texts, R::invalid, "cred_mstatus_403");
    case 429: return verdict(texts, R::slow, "cred_mstatus_429");
    default: return std::nullopt;
  }
}

std::optional<CredentialCheckResult> classifyProbeResponse(const CredentialTexts& texts, std::string_view providerId,
                                                           int httpStatus, std::string_view body) {
  if (providerId == "mapbox") {
    if (auto mapbox = mapboxHttpVerdict(texts, httpStatus)) return mapbox;
  }
  if (httpStatus == 401 || httpStatus == 403) return verdict(texts, R::invalid, "cred_check_server_rejected");
  const nlohmann::json json = base::parseJsonOrDiscarded(body);
  if (!json.is_object()) return std::nullopt;
  const std::optional<std::string> status = codeText(json, "status");
  if (isGoogleWebService(providerId) && json.contains("status") && json["status"].is_string()) {
    return googleStatusVerdict(texts, *status, stringField(json, "error_message"));
  }
  if (providerId == "huawei_site") {
    if (const auto code = codeText(json, "returnCode")) return huaweiReturnCodeVerdict(texts, *code);
  }
  if (providerId == "amap_geocoding") {
    if (const auto code = codeText(json, "infocode")) return amapInfocodeVerdict(texts, *code);
  }
  if (providerId == "baidu_geocoding" && status) return baiduStatusVerdict(texts, *status);
  if (providerId == "tencent_geocoding" && status) return tencentStatusVerdict(texts, *status);
  // Other services: a status or message that names a refusal.
  const std::string statusText = status ? *status : stringField(json, "message");
  const std::string lower = lowerCased(statusText);
  for (const char* word : {"denied", "invalid", "unauthorized", "key"}) {
    if (lower.find(word) == std::string::npos) continue;
    std::string message = trimmed(stringField(json, "error_message"));
    if (message.empty()) message = statusText;
    return rejected(texts, message);
  }
  if (providerId == "timezonedb" && status && *status != "OK") return rejected(texts, stringField(json, "message"));
  if ((isGoogleWebService(providerId) || providerId == "gpxz") && status && *status != "OK") {
    std::string message = stringField(json, "error_message");
    if (message.empty()) message = *status;
    return rejected(texts, message);
  }
  return std::nullopt;
}

bool looksLikeKeyRejection(std::string_view errorText) {
  const std::string lower = lowerCased(errorText);
  for (const char* word : {"key", "api", "billing", "denied", "forbidden", "unauthorized", "403", "401",
                           "asset depot"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

CredentialCheckResult classifyThreeDTilesError(const CredentialTexts& texts, std::string_view errorText,
                                               bool isCesium) {
  const auto mentions = [&](std::string_view code) { return errorText.find(code) != std::string_view::npos; };
  std::optional<std::string> explanation;
  if (!isCesium) {
    if (mentions("429")) {
      explanation = texts("cred_g3d_429", {});
    } else if (mentions("403")) {
      explanation = texts("cred_g3d_403", {});
    } else if (mentions("400")) {
      explanation = texts("cred_g3d_400", {});
    }
  }
  R reachability;
  if (!isCesium && mentions("429")) {
    reachability = R::slow;
  } else {
    reachability = looksLikeKeyRejection(errorText) ? R::invalid : R::unreachable;
  }
  return {.reachability = reachability,
          .message = explanation ? *explanation : std::string(errorText),
          .explanation = explanation};
}

CredentialCheckResult classifyGoogleWebMapError(const CredentialTexts& texts, std::string_view errorText,
                                                std::string_view name) {
  const auto mentions = [&](std::string_view part) { return errorText.find(part) != std::string_view::npos; };
  if (mentions("gm_authFailure")) return verdict(texts, R::invalid, "cred_check_rejected", {{"name", std::string(name)}});
  R reachability;
  if (mentions("OverQuotaMapError")) {
    reachability = R::slow;
  } else if (mentions("MapError")) {
    reachability = R::invalid;
  } else {
    reachability = looksLikeKeyRejection(errorText) ? R::invalid : R::unreachable;
  }
  return {.reachability = reachability, .message = std::string(errorText), .explanation = std::nullopt};
}

CredentialCheckResult classifyStreetViewError(const CredentialTexts& texts, std::string_view errorText) {
  if (errorText.find("gm_authFailure") != std::string_view::npos) {
    return verdict(texts, R::invalid, "cred_gmaps_auth_failed");
  }
  const bool mentionsKey = lowerCased(errorText).find("key") != std::string::npos;
  return {.reachability = mentionsKey ? R::invalid : R::unreachable,
          .message = std::string(errorText),
          .explanation = std::nullopt};
}

}  // namespace orvane::map
