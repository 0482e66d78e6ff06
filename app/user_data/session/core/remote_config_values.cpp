/*
 * Turns the remote configuration's two JSON forms, the flat cache object and the backend's list of
 * results, into one map of texts, and writes that map back as cache text. Both readers share one
 * parse step and keep two failures apart: bytes that are not JSON throw, while JSON of the wrong
 * shape gives nullopt. A single unfit member or result is skipped and the rest kept.
 */
#include "user_data/session/core/remote_config_values.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::user_data {

namespace {

nlohmann::json decode(std::string_view text, std::string_view source) {
  try {
    return base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    // Callers can catch this one type without knowing the JSON library.
    throw RemoteConfigFormatError(std::string(source) + ": not JSON: " + error.what());
  }
}

}  // namespace

std::optional<RemoteConfigValues> readRemoteConfigCacheText(std::string_view text, std::string_view source) {
  const nlohmann::json cached = decode(text, source);
  if (!cached.is_object()) return std::nullopt;
  RemoteConfigValues values;
  for (const auto& [key, value] : cached.items()) {
    if (value.is_string()) values[key] = value.get<std::string>();
  }
  return values;
}

std::optional<RemoteConfigValues> readRemoteConfigReply(std::string_view body, std::string_view source) {
  const nlohmann::json reply = decode(body, source);
  if (!reply.is_object()) return std::nullopt;
  const auto results = reply.find("results");
  if (results == reply.end() || !results->is_array()) return std::nullopt;
  RemoteConfigValues values;
  for (const nlohmann::json& result : *results) {
    if (!result.is_object()) continue;
    const auto key = result.find("key");
    const auto value = result.find("value");
    if (key == result.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) continue;
    // An empty text passes as a value here; RemoteConfig::remoteConfigString later reads it as
    // absent.
    if (value == result.end() || !value->is_string()) continue;
    values[key->get<std::string>()] = value->get<std::string>();
  }
  return values;
}

std::string remoteConfigCacheText(const RemoteConfigValues& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump();
}

}  // namespace orvane::user_data
