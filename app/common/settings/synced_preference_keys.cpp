#include "common/settings/synced_preference_keys.h"

#include <algorithm>
#include <array>

namespace orvane::common::inline settings {
namespace {

constexpr std::array<std::string_view, 4> kAlwaysSynced = {
    "sharpcap_bridge_host", "sharpcap_bridge_port", "sharpcap_bridge_access_code", "sharpcap_bridge_endpoints_v1"};

constexpr std::array<std::string_view, 34> kDeviceLocalKeys = {
    "PREF_GOOGLE_TILE_HOST",
    "PREF_HOME_MAP_TILE_SOURCE_HEALTH",
    "PREF_MAP_SEARCH_HISTORY",
    "PREF_PARSE_MARKER_OVERRIDES",
    "PREF_PARSE_MODEL_CACHE_KEY_V1",
    "PREF_SETTINGS_RECORD_PURGED",
    "PREF_SKY_SEARCH_RESULTS_REST",
    "aerial_drone_catalog_json",
    "airplane_source_catalog_json",
    "aircraft_live_pos",
    "airplaneShoot.captureHistory.v1",
    "feedback_draft_v1",
    "focuser_saved",
    "mount_saved",
    "geo_blocked_hosts",
    "lastNotificationId",
    "latitude",
    "launches",
    "longitude",
    "offline_region_history",
    "orvane_viviz_hotspot_unique_id",
    "orvane_user_active_plan_sid",
    "orvane_user_active_plan_title",
    "orvane_user_data_sync_enabled",
    "privacy_accepted",
    "regions_v2",
    "reminders",
    "review_last_prompt_ms",
    "review_last_prompt_version",
    "sat_live_pos",
    "track_draw_point",
    "track_pos",
    "track_recording_in_progress",
    "tracks_index",
};

// "backend." holds this installation's backend address and keys: a record
// from another device must never point this one at another server.
constexpr std::array<std::string_view, 20> kDeviceLocalPrefixes = {
    "admin_work.",          "ai_dialog_api_key_",    "airplane_source_scan_results_", "backend.",
    "ridizu_",              "celestrak_station_data_", "cred_",
    "feedback_reply_seen_", "marker_track_",         "parse_",
    "orvane_settings_sync_", "orvane_user_data_last_", "pm_",
    "remote_config_",       "rocket_track_",         "search_result_cache_",
    "seestar_bridge_",      "shoot_mount_for:",      "track_samples_",
    "um_",
};

constexpr std::array<std::string_view, 6> kSecretOrCacheWords = {
    "cache", "api_key", "access_code", "private_key", "session_token", "installation_id"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

bool isSyncablePreferenceKey(std::string_view key) {
  if (contains(kAlwaysSynced, key)) return true;
  if (contains(kDeviceLocalKeys, key)) return false;
  for (const std::string_view prefix : kDeviceLocalPrefixes) {
    if (key.starts_with(prefix)) return false;
  }
  if (key.ends_with("_history")) return false;
  for (const std::string_view word : kSecretOrCacheWords) {
    if (key.find(word) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace orvane::common::settings
