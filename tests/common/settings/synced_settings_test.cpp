#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/settings/settings_payload.h"
#include "common/settings/synced_preference_keys.h"

namespace orvane::common {
namespace {

TEST(SyncedPreferenceKeysTest, DeviceLocalKeysAndSecretsStayOnTheDevice) {
  const std::pair<const char*, bool> cases[] = {
      {"PREF_HOME_MAP_STYLE", true},
      {"sharpcap_bridge_access_code", true},  // shared although it names an access code
      {"sharpcap_bridge_endpoints_v1", true},
      {"privacy_accepted", false},
      {"tracks_index", false},
      {"orvane_user_data_sync_enabled", false},
      {"parse_session", false},
      {"track_samples_42", false},
      {"remote_config_json", false},
      {"shoot_mount_for:abc", false},
      {"PREF_PLACE_history", false},
      {"tile_cache_size", false},
      {"weather_api_key", false},
      {"device_installation_id_v2", false},
      {"my_access_code", false},
      {"backend.endpoint", false},  // the installation's own server
      {"backend.rest_key", false},
  };
  for (const auto& [key, synced] : cases) EXPECT_EQ(isSyncablePreferenceKey(key), synced) << key;
}

TEST(SettingsPayloadTest, ReadsBothVersions) {
  const auto first = readSettingsPayload(R"({"p": {"ms": "dark", "xx": 1, "lf": {"a": 1}}, "r": ["k"], "a": "ann"})");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->version, 1);
  EXPECT_EQ(first->prefs.dump(), R"({"PREF_HOME_MAP_STYLE":"dark","lens_focal_overrides":{"a":1}})");
  EXPECT_EQ(first->removed, (std::set<std::string>{"k"}));
  EXPECT_EQ(first->author, "ann");

  const auto second = readSettingsPayload(R"({"v": 2, "p": {"ms": "kept as written"}})");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->version, 2);
  EXPECT_EQ(second->prefs.dump(), R"({"ms":"kept as written"})");
  EXPECT_TRUE(second->removed.empty());
  EXPECT_FALSE(second->author) << "no author without \"a\"";

  // An "r" or "a" of another type counts as absent.
  const auto odd = readSettingsPayload(R"({"v": 2, "p": {}, "r": "k", "a": 7})");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->removed.empty());
  EXPECT_FALSE(odd->author);

  // Only an integer marks a version: a real 2.0 (or 2.7) is version 1.
  for (const char* text : {R"({"v": 2.0, "p": {"ms": "dark", "zz": 1}})", R"({"v": 2.7, "p": {"ms": "dark"}})",
                           R"({"v": "2", "p": {"ms": "dark"}})"}) {
    const auto real = readSettingsPayload(text);
    ASSERT_TRUE(real) << text;
    EXPECT_EQ(real->version, 1) << text;
    EXPECT_EQ(real->prefs.dump(), R"({"PREF_HOME_MAP_STYLE":"dark"})") << text;
  }
}

TEST(SettingsPayloadTest, EveryVersion1CodeNamesItsPreference) {
  const std::pair<const char*, const char*> table[] = {
      {"ms", "PREF_HOME_MAP_STYLE"},
      {"mp", "PREF_HOME_MAP_PROVIDER"},
      {"as", "PREF_HOME_AMAP_TILE_SOURCE"},
      {"gs", "PREF_HOME_GOOGLE_TILE_SOURCE"},
      {"lp", "PREF_HOME_MAP_LIGHT_POLLUTION"},
      {"ly", "PREF_HOME_MAP_LIGHT_POLLUTION_YEAR"},
      {"ec", "PREF_HOME_MAP_ECLIPSE_PATH"},
      {"os", "PREF_HOME_MAP_OFFLINE_SATELLITE"},
      {"wo", "PREF_HOME_MAP_WINDY_OVERLAY"},
      {"wm", "PREF_HOME_MAP_WINDY_MODEL"},
      {"wl", "PREF_HOME_MAP_WINDY_LEVEL"},
      {"oa", "overlay_prefs_ar_v2"},
      {"oc", "overlay_prefs_compass_v3"},
      {"lf", "lens_focal_overrides"},
  };
  nlohmann::ordered_json codes = nlohmann::ordered_json::object();
  for (const auto& [code, key] : table) codes[code] = std::string(code) + " value";
  const auto snapshot = readSettingsPayload(nlohmann::ordered_json{{"v", 1}, {"p", codes}}.dump());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->prefs.size(), std::size(table));
  for (const auto& [code, key] : table) EXPECT_EQ(snapshot->prefs.value(key, ""), std::string(code) + " value") << code;
}

TEST(SettingsPayloadTest, TextsThatAreNoPayload) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  for (const std::string& text : std::vector<std::string>{"", "null", "[]", R"({"v": 2})", R"({"p": []})",
                                                         R"({"v": 2, "p": {}, "r": ["k", 3]})",
                                                         "{\"p\": {", deep}) {
    EXPECT_FALSE(readSettingsPayload(text)) << text.substr(0, 20);
  }
}

}  // namespace
}  // namespace orvane::common
