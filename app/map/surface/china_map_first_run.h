#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

#include "map/engines/core/home_map_style.h"

class QWidget;

namespace orvane::map {

inline constexpr const char* kPrefChinaMapFirstRunCheckComplete = "PREF_CHINA_MAP_FIRST_RUN_CHECK_COMPLETE";

// What the first-run China map check reads and does; tests replace members.
struct ChinaMapFirstRunHooks {
  std::function<bool()> likelyInChina{};
  std::function<bool()> mapEngineChosenByUser{};
  std::function<bool()> googleWebMapLoaded{};
  // The home map engine is the raster engine.
  std::function<bool()> rasterEngineShown{};
  // The raster style chosen over the Google engine's own map, if any.
  std::function<std::optional<HomeMapStyle>()> substituteStyle{};
  // The app is hidden, paused or without a view.
  std::function<bool()> appInBackground{};
  // Asks the question over `context`; true to switch to the China map. Left
  // empty: nothing is asked.
  std::function<QCoro::Task<bool>(QWidget* context)> ask{};
  std::function<void()> switchToChinaMap{};
  std::function<void()> keepGoogle{};
  std::chrono::milliseconds wait{10000};
};

// How long the application's check waits for the Google map (10 s; tests
// shorten it).
std::chrono::milliseconds& chinaMapFirstRunWait();

// The application's hooks: the Google tile host's region flag, the home map
// choices, the Google web map's load flag, the app lifecycle, the prompt of
// ChinaMapPromptPort, selectMapStyle(amapStandard) then the raster engine, or
// the Google engine.
ChinaMapFirstRunHooks applicationChinaMapFirstRunHooks();

// On the first run in a China time zone: waits 10 s for the Google map and,
// when it has not loaded, asks once whether to keep Google or switch to a map
// that works in mainland China. The answer, or any sign that the question is
// not needed, is stored in "PREF_CHINA_MAP_FIRST_RUN_CHECK_COMPLETE". Runs at
// most once per run unless the app was in the background when the question
// was due. `view` is the home map view; the check stops when it goes.
QCoro::Task<> runChinaMapFirstRunCheck(QWidget* view, ChinaMapFirstRunHooks hooks);

// Forgets the started mark (tests: a fresh run).
void resetChinaMapFirstRunForTesting();

}  // namespace orvane::map
