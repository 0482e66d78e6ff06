/*
 * Keeps a small set of operator-set texts in memory, filled first from the preference store and
 * then replaced by a backend query, and chooses the Mapbox token from them. The cache read must
 * come before the fetch: it opens the store the fetch writes to, and run later it would lay old
 * values over new ones. Failures on both paths are logged rather than thrown. A token is looked
 * for in the user's own key, then the remote value, then the build's default.
 */
#include "user_data/session/remote_config.h"

#include <chrono>
#include <exception>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "user_data/session/ports.h"

#ifndef ORVANE_DEFAULT_MAPBOX_TOKEN
#define ORVANE_DEFAULT_MAPBOX_TOKEN ""
#endif

namespace orvane::user_data {

namespace {

constexpr std::chrono::seconds kFetchTimeout{10};
constexpr std::string_view kCacheSource = "remote config cache";
constexpr std::string_view kReplySource = "remote config reply";
constexpr const char* kBuiltInMapboxToken = ORVANE_DEFAULT_MAPBOX_TOKEN;

// {"key": {"$in": [the keys]}}, "keys" = "key,value", one row per key.
std::string constantQueryUrl() {
  common::BackendJson keys = common::BackendJson::array();
  for (std::string_view key : kRemoteConfigKeys) keys.push_back(key);
  return common::backendQueryUrl("Constant", {{"key", {{"$in", keys}}}}, "key,value",
                                 static_cast<int>(kRemoteConfigKeys.size()));
}

}  // namespace

RemoteConfig& RemoteConfig::instance() {
  // The store is opened through a callback, so a failure to open it surfaces inside
  // readRemoteConfigCache, which catches it, and not while this static is built.
  static RemoteConfig config([]() -> platform::Preferences& { return platform::Preferences::instance(); });
  return config;
}

RemoteConfig::RemoteConfig(StoreOpener openStore) : openStore_(std::move(openStore)) {}

QCoro::Task<> RemoteConfig::readRemoteConfigCache() {
  if (cacheRead_) co_return;
  // Set before the attempt, so a store that failed to open is not tried again; preferenceStore_
  // then stays null and fetches skip the write.
  cacheRead_ = true;
  try {
    preferenceStore_ = &openStore_();
  } catch (const std::exception&) {
    platform::logLine("Remote config cache unavailable: " + platform::describeError(std::current_exception()));
    co_return;
  }
  const std::optional<std::string> cached = preferenceStore_->getString(kRemoteConfigCacheKey);
  if (!cached || cached->empty()) co_return;
  try {
    const std::optional<RemoteConfigValues> values = readRemoteConfigCacheText(*cached, kCacheSource);
    if (!values) co_return;
    for (const auto& [key, value] : *values) values_[key] = value;
  } catch (const RemoteConfigFormatError&) {
    platform::logLine("Remote config cache unreadable: " + platform::describeError(std::current_exception()));
  }
}

QCoro::Task<> RemoteConfig::fetchRemoteConfig() {
  try {
    const platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(constantQueryUrl(), common::backendAuthHeaders(),
                                                              kFetchTimeout);
    if (response.status != 200) co_return;
    std::optional<RemoteConfigValues> received = readRemoteConfigReply(response.body, kReplySource);
    if (!received) co_return;
    // One step, no await between: readers never see a half-replaced set.
    values_ = std::move(*received);
    if (preferenceStore_ == nullptr) co_return;
    preferenceStore_->setString(kRemoteConfigCacheKey, remoteConfigCacheText(values_));
    preferenceStore_->flush();
    // Write problems are read from the store's state after the flush. Throwing here leads to the
    // log line in the catch below; the new values stay in use for this run.
    if (const auto problem = preferenceStore_->problem();
        problem && (problem->kind == platform::PreferencesProblemKind::unwritable ||
                    problem->kind == platform::PreferencesProblemKind::locked)) {
      throw std::runtime_error("the cache could not be written: " + problem->detail);
    }
  } catch (const std::exception&) {
    platform::logLine("Remote config fetch failed: " + platform::describeError(std::current_exception()));
  }
}

std::optional<std::string> RemoteConfig::remoteConfigString(std::string_view key) const {
  const auto found = values_.find(std::string(key));
  // An empty text reads as absent, which lets configuredMapboxToken fall back to the built-in
  // token.
  if (found == values_.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

QCoro::Task<> loadRemoteConfig() {
  RemoteConfig& config = RemoteConfig::instance();
  co_await config.readRemoteConfigCache();
  platform::runDetached(config.fetchRemoteConfig());
}

std::string configuredMapboxToken(const RemoteConfig& config) {
  return config.remoteConfigString("mapboxToken").value_or(kBuiltInMapboxToken);
}

std::optional<std::string> userMapboxToken() {
  const SessionCredentialsPort port = sessionCredentialsPort.get();
  // Both callbacks are tested before the first is called, as calling an empty std::function
  // throws.
  if (!port.isProviderKeyActive || !port.credentialFor || !port.isProviderKeyActive("mapbox")) return std::nullopt;
  std::string key = port.credentialFor("mapbox");
  if (key.empty()) return std::nullopt;
  return key;
}

EffectiveMapboxToken effectiveMapboxToken(const RemoteConfig& config) {
  if (std::optional<std::string> own = userMapboxToken()) return {.fromUser = true, .token = std::move(*own)};
  return {.fromUser = false, .token = configuredMapboxToken(config)};
}

// Going from the user's "a" to the remote "b" gives true, from remote "a" to remote "b" false, and
// from the user's "a" to remote "a" also false, because the token itself did not change.
bool mapboxTokenNeedsRestart(const EffectiveMapboxToken& started, const EffectiveMapboxToken& now) {
  if (!started.fromUser && !now.fromUser) return false;
  return started.token != now.token;
}

}  // namespace orvane::user_data
