#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvane::planning {

// The alignment finder's preference keys; doubles unless noted.
inline constexpr const char* kPrefAlignSearchSurfaceHeight = "PREF_ALIGN_SEARCH_SURFACE_HEIGHT_M";
inline constexpr const char* kPrefAlignmentPosition = "PREF_ALIGNMENT_POSITION";
inline constexpr const char* kPrefAlignmentMaxElevation = "PREF_ALIGNMENT_MAX_ELEVATION";
inline constexpr const char* kPrefAlignmentTrackMaxElevation = "PREF_ALIGNMENT_TRACK_MAX_ELEVATION";
inline constexpr const char* kPrefAlignmentAzWindow = "PREF_ALIGNMENT_AZ_WINDOW_DEG";
inline constexpr const char* kPrefAlignmentElWindow = "PREF_ALIGNMENT_EL_WINDOW_DEG";
inline constexpr const char* kPrefAlignmentBody = "PREF_ALIGNMENT_BODY";              // text: the event's name
inline constexpr const char* kPrefAlignmentDatesBody = "PREF_ALIGNMENT_DATES_BODY";   // text: the body's name
inline constexpr const char* kPrefAlignmentSkyObject = "PREF_ALIGNMENT_SKY_OBJECT";   // text: JSON
inline constexpr const char* kPrefAlignmentTrackId = "PREF_ALIGNMENT_TRACK_ID";       // text
inline constexpr const char* kPrefAlignmentTargetName = "PREF_ALIGNMENT_TARGET_NAME"; // text
inline constexpr const char* kPrefAlignmentTargetLat = "PREF_ALIGNMENT_TARGET_LAT";
inline constexpr const char* kPrefAlignmentTargetLng = "PREF_ALIGNMENT_TARGET_LNG";
// The camera-spot and lookout sheets' radius, an integer of km.
inline constexpr const char* kPrefAlignCameraRadiusKm = "PREF_ALIGN_CAMERA_RADIUS_KM";
// Followed by a camera source's name: that source's sort order, a text.
inline constexpr const char* kPrefAlignCameraSortPrefix = "PREF_ALIGN_CAMERA_SORT_";
inline constexpr const char* kPrefAlignTargetSheetExtent = "PREF_ALIGN_TARGET_SHEET_EXTENT";
inline constexpr const char* kPrefAlignTargetRadiusKm = "PREF_ALIGN_TARGET_RADIUS_KM";  // integer
inline constexpr const char* kPrefAlignTargetTypes = "PREF_ALIGN_TARGET_TYPES";  // text: JSON list of source names
inline constexpr const char* kPrefAlignTargetSort = "PREF_ALIGN_TARGET_SORT";    // text: the sort's name
inline constexpr const char* kPrefDisableAlignmentResultsAutoShow = "PREF_DISABLE_ALIGNMENT_RESULTS_AUTO_SHOW";  // bool

// The targets sheet's height fraction: 0.45 when none is stored, else held within 0.4..0.95.
inline double alignTargetSheetExtent(std::optional<double> stored) {
  if (!stored || std::isnan(*stored)) return 0.45;
  return std::clamp(*stored, 0.4, 0.95);
}

}  // namespace orvane::planning
