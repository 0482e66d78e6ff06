#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "user_data/session/core/remote_config_values.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::user_data {

// The preference that keeps the values of the last successful refresh.
inline constexpr const char* kRemoteConfigCacheKey = "remote_config_json";

// The small set of texts the backend's operator changes without a new build.
// Start-up reads the cached copy once, then refreshes it from the backend's
// "Constant" class in the background; readers ask when they need a value and
// hear of no change. Used on the UI loop.
class RemoteConfig {
 public:
  // How the preference store is opened; it may throw when there is none.
  using StoreOpener = std::function<platform::Preferences&()>;

  // The process's configuration over the application's preference store.
  static RemoteConfig& instance();
  explicit RemoteConfig(StoreOpener openStore);

  // Copies the cached values in, once per object (a second call does
  // nothing). Never fails: a store that cannot be opened and a cache that is
  // not JSON are logged and keep the values as they were.
  QCoro::Task<> readRemoteConfigCache();
  // Replaces the values by the backend's answer and caches it (the cache
  // only when readRemoteConfigCache found a store). Never fails: a network
  // failure, the 10-second time-out, a body that is not JSON and a failed
  // write are logged; another status or a reply without a results list
  // changes nothing.
  QCoro::Task<> fetchRemoteConfig();

  // The value under `key` when it is a non-empty text.
  std::optional<std::string> remoteConfigString(std::string_view key) const;
  const RemoteConfigValues& values() const { return values_; }

 private:
  StoreOpener openStore_;
  RemoteConfigValues values_;
  platform::Preferences* preferenceStore_ = nullptr;
  bool cacheRead_ = false;
};

// Start-up: awaits the cache read of the process's configuration, then starts
// its refresh without waiting for it. No periodic refresh, no retry.
QCoro::Task<> loadRemoteConfig();

// The remote "mapboxToken" when it is not empty, else the build's default
// token (a build setting, empty unless the build sets one).
std::string configuredMapboxToken(const RemoteConfig& config = RemoteConfig::instance());
// The user's own Mapbox key while it is switched on and not empty.
std::optional<std::string> userMapboxToken();

struct EffectiveMapboxToken {
  bool fromUser = false;
  std::string token;
  bool operator==(const EffectiveMapboxToken&) const = default;
};
// The token the map uses: the user's own active key, else configuredMapboxToken.
EffectiveMapboxToken effectiveMapboxToken(const RemoteConfig& config = RemoteConfig::instance());
// Whether a map that started on `started` needs a restart to use `now`: the
// tokens differ while the user's own key is in force now or was at the start.
// A remote or built-in token that changed on its own waits for the next start.
bool mapboxTokenNeedsRestart(const EffectiveMapboxToken& started, const EffectiveMapboxToken& now);

}  // namespace orvane::user_data
