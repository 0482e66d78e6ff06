/*
 * Wraps the process-wide preference store for the alignment finder. The functions touch only the
 * store, so the finder's state in memory has to be changed separately by the caller.
 */
#include "planning/alignment/alignment_preferences.h"

#include "platform/core/preferences.h"

namespace orvane::planning {

bool readAlignmentResultsAutoShowDisabled() {
  return platform::Preferences::instance().getBool(kPrefDisableAlignmentResultsAutoShow).value_or(true);
}

double readAlignTargetSheetExtent() {
  return alignTargetSheetExtent(platform::Preferences::instance().getDouble(kPrefAlignTargetSheetExtent));
}

// Name, latitude and longitude are separate keys, and loadAlignmentPreferences restores a target
// only when all three are present, so they are written and removed together.
void saveAlignmentTargetPrefs(const std::string& name, const common::GeoPoint& point) {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(kPrefAlignmentTargetName, name);
  prefs.setDouble(kPrefAlignmentTargetLat, point.latitude);
  prefs.setDouble(kPrefAlignmentTargetLng, point.longitude);
}

void clearAlignmentTargetPrefs() {
  auto& prefs = platform::Preferences::instance();
  prefs.remove(kPrefAlignmentTargetName);
  prefs.remove(kPrefAlignmentTargetLat);
  prefs.remove(kPrefAlignmentTargetLng);
}

void saveSearchSurfaceHeight(double metres) {
  platform::Preferences::instance().setDouble(kPrefAlignSearchSurfaceHeight, metres);
}

}  // namespace orvane::planning
