#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// What a recording is made for. The order is the order of the activity
// tables and choosers; the member name is what the in-progress record stores.
enum class RecordActivity { walk, hike, run, cycle, drive, fly, findCenter, findAverage };

// The fixed rules of one activity.
struct RecordActivityRules {
  RecordActivity activity;
  std::string_view memberName;   // "walk" ... "findAverage"
  std::string_view englishWord;  // in stored titles and subtitles, whatever the UI language
  // km/h, shown in the activity chooser only; none for the measure activities.
  std::optional<double> typicalSpeedKmh;
  double accuracyLimitMeters;       // fixes less accurate than this are dropped
  double shortestIntervalSeconds;   // between kept samples
  double shortestDistanceMeters;    // between kept samples
  std::optional<TrackKind> savedKind;  // none: the activity measures a place
  KmlAltitudeMode altitudeMode;     // of the kept samples
  std::string_view labelKey;        // message of the UI label
  // Message of the chooser's hint; none: the pace line (trk_hint_pace).
  std::optional<std::string_view> hintKey;
};

inline constexpr std::array<RecordActivityRules, 8> kRecordActivities{{
    {RecordActivity::walk, "walk", "Walk", 5, 25, 1, 5, TrackKind::trail, KmlAltitudeMode::clampToGround,
     "trk_activity_walk", std::nullopt},
    {RecordActivity::hike, "hike", "Hike", 4, 25, 1, 5, TrackKind::trail, KmlAltitudeMode::clampToGround,
     "trk_activity_hike", std::nullopt},
    {RecordActivity::run, "run", "Run", 12, 25, 1, 8, TrackKind::trail, KmlAltitudeMode::clampToGround,
     "trk_activity_run", std::nullopt},
    {RecordActivity::cycle, "cycle", "Cycle", 20, 25, 1, 12, TrackKind::trail, KmlAltitudeMode::clampToGround,
     "trk_activity_cycle", std::nullopt},
    {RecordActivity::drive, "drive", "Drive", 80, 50, 0.5, 40, TrackKind::trail, KmlAltitudeMode::clampToGround,
     "trk_activity_drive", std::nullopt},
    {RecordActivity::fly, "fly", "Fly", 800, 200, 0.5, 300, TrackKind::flight, KmlAltitudeMode::absolute,
     "trk_activity_fly", std::nullopt},
    {RecordActivity::findCenter, "findCenter", "Find center", std::nullopt, 25, 1, 2, std::nullopt,
     KmlAltitudeMode::clampToGround, "trk_find_center", "trk_hint_find_center"},
    {RecordActivity::findAverage, "findAverage", "Find average", std::nullopt, 15, 1, 0, std::nullopt,
     KmlAltitudeMode::clampToGround, "trk_activity_find_average", "trk_hint_find_average"},
}};

// The rules of `activity`.
const RecordActivityRules& recordActivityRules(RecordActivity activity);
// The activity whose member name is `name`, or none.
std::optional<RecordActivity> recordActivityNamed(std::string_view name);
// Whether the activity measures a place (findCenter, findAverage) instead of
// recording a track.
bool isMeasureActivity(RecordActivity activity);

}  // namespace orvane::user_data
