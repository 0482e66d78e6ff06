#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::user_data {

// The kinds of the user's items. Each is stored in the `kind` columns of the
// user-data store as its code (the enumerator's value), so the values never
// change.
enum class OrvaneUserDataKind : int {
  plan = 0,             // a saved shot plan; plans may be grouped under a parent plan
  marker = 1,           // a user marker
  legacyShot = 2,       // a shot of the older format, indexed like a plan
  track = 3,            // a user track
  markerOverride = 4,   // the user's changes to an online marker
  settings = 5,         // a synced settings entry
  credentials = 6,      // the credentials backup
  cameraElevation = 7,  // a camera elevation record mirrored from the elevation cache
};

// Every kind, in code order.
inline constexpr OrvaneUserDataKind kAllUserDataKinds[] = {
    OrvaneUserDataKind::plan,           OrvaneUserDataKind::marker,      OrvaneUserDataKind::legacyShot,
    OrvaneUserDataKind::track,          OrvaneUserDataKind::markerOverride, OrvaneUserDataKind::settings,
    OrvaneUserDataKind::credentials,    OrvaneUserDataKind::cameraElevation,
};

// The stored code of a kind.
constexpr std::int64_t kindCode(OrvaneUserDataKind kind) { return static_cast<std::int64_t>(kind); }

// The kind stored as `code`; none for a code of no kind.
std::optional<OrvaneUserDataKind> kindFromCode(std::int64_t code);

// The enumerator's name ("plan", "markerOverride"), for log lines.
std::string_view kindName(OrvaneUserDataKind kind);

}  // namespace orvane::user_data
