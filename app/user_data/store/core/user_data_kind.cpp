#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {

std::optional<OrvaneUserDataKind> kindFromCode(std::int64_t code) {
  for (const OrvaneUserDataKind kind : kAllUserDataKinds) {
    if (kindCode(kind) == code) return kind;
  }
  return std::nullopt;
}

std::string_view kindName(OrvaneUserDataKind kind) {
  switch (kind) {
    case OrvaneUserDataKind::plan: return "plan";
    case OrvaneUserDataKind::marker: return "marker";
    case OrvaneUserDataKind::legacyShot: return "legacyShot";
    case OrvaneUserDataKind::track: return "track";
    case OrvaneUserDataKind::markerOverride: return "markerOverride";
    case OrvaneUserDataKind::settings: return "settings";
    case OrvaneUserDataKind::credentials: return "credentials";
    case OrvaneUserDataKind::cameraElevation: return "cameraElevation";
  }
  return "unknown";
}

}  // namespace orvane::user_data
