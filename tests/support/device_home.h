#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

#include "platform/core/preferences.h"
#include "support/test_isolation.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::testing {

// Makes `name` (a folder under the test's home) the application home, so
// that one test can act as several devices of one account: preferences and
// the user-data store are read from that home from now on. Not while a sync
// runs.
inline void useDeviceHome(user_data::UserDataSyncService& sync, const std::string& name) {
  const std::filesystem::path home = testHome() / name;
  std::filesystem::create_directories(home);
  const QString path = QString::fromStdString(home.string());
  const auto set = [](const char* variable, const QString& value) { qputenv(variable, value.toLocal8Bit()); };
  set("HOME", path);
  set("XDG_CONFIG_HOME", path + "/.config");
  set("XDG_DATA_HOME", path + "/.local/share");
  set("XDG_CACHE_HOME", path + "/.cache");
  set("XDG_STATE_HOME", path + "/.local/state");
  sync.closeStoreForTesting();
  platform::Preferences::reopenForTesting();
}

}  // namespace orvane::testing
