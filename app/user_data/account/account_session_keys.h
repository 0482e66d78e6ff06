#pragma once

namespace orvane::user_data {

// Where the signed-in session is kept between launches: the token in the
// secure key store, the other fields in the preference store.
inline constexpr const char* kSessionTokenKey = "parse_session_token";  // secure key store
inline constexpr const char* kUserObjectIdKey = "parse_user_object_id";
inline constexpr const char* kUsernameKey = "parse_username";
inline constexpr const char* kLastUsernameKey = "parse_last_username";  // kept after sign-out
inline constexpr const char* kEmailKey = "parse_email";
inline constexpr const char* kLevelKey = "parse_level";
inline constexpr const char* kReceiveAppNewsKey = "parse_receive_app_news";
inline constexpr const char* kPreferredLanguageKey = "parse_preferred_language";

// This installation's id for the backend (device_identity.h); never removed.
inline constexpr const char* kInstallationIdKey = "parse_installation_id";

// The settings sync's per-user key: this prefix and the user's objectId.
inline constexpr const char* kSettingsSyncAppliedPrefix = "orvane_settings_sync_applied_ms_";

}  // namespace orvane::user_data
