#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "platform/core/http_client.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "user_data/map_usage/map_usage_stats.h"

namespace orvane::user_data {

// The preferences of the usage reports.
inline constexpr const char* kMapUsageStatsIdKey = "PREF_MAP_USAGE_STATS_ID";
inline constexpr const char* kMapUsageFirstSeenSentKey = "PREF_MAP_USAGE_FIRST_SEEN_SENT";
inline constexpr const char* kHotspotUniqueIdKey = "orvane_viviz_hotspot_unique_id";
// Finished days kept for the next upload; older ones are dropped unsent.
inline constexpr std::size_t kMapUsageKeptDays = 14;

// Starts a timer that runs for the reporter's life: `tick` every `interval`
// when `repeating`, else once after it. Tests pass their own to move time.
using MapUsageTimerStart =
    std::function<void(std::chrono::milliseconds interval, bool repeating, std::function<void()> tick)>;

// The home map's daily usage, counted every 5 seconds while the map is in
// front and sent to the backend class "MapUsageDaily" one record per
// finished day (the first run also sends a first-seen record). Failures are
// logged, never shown; a day stays stored until its record was accepted.
// One for the process; UI thread.
class MapUsageReporter {
 public:
  // `clock` gives the device-local now; `startTimer` is QTimer's unless given.
  MapUsageReporter(platform::Preferences& preferences, platform::HttpClient http = {},
                   std::function<base::DateTime()> clock = [] { return base::DateTime::now(); },
                   MapUsageTimerStart startTimer = {});
  MapUsageReporter(const MapUsageReporter&) = delete;
  MapUsageReporter& operator=(const MapUsageReporter&) = delete;
  ~MapUsageReporter();

  // Once per run (later calls do nothing): loads the stored tally, then
  // starts the timers, and follows the application's lifecycle.
  void startMapUsageStats();
  // Notes today as usageDay, then counts every 5 s (tickMapUsage), saves
  // every 60 s, uploads once after 30 s and whenever the network comes back.
  void startMapUsageTimers();
  // Counting only while resumed; leaving that state saves the tally.
  void onMapUsageLifecycleChanged(platform::services::AppLifecycleState state);
  // Uploads when the network-online flag reads true.
  void onMapUsageNetworkChanged();

  // Notes a day change (save, then upload) and, while resumed and no page
  // lies over the home page, adds 5 seconds to today's key.
  void tickMapUsage();
  // "yyyy-MM-dd" of the clock's local now.
  std::string mapUsageDay() const;
  // Sends the first-seen record once and the finished days, oldest first, the
  // 14 newest only; stops at the first day that is not accepted. At most one
  // run at a time, only while online. Never fails.
  QCoro::Task<> uploadMapUsageStats();
  QCoro::Task<> sendFirstSeenOnce();
  // The client description every record starts with.
  nlohmann::ordered_json buildMapUsageClientInfo();
  // POST to "MapUsageDaily"; true for status 201, else logged and false.
  QCoro::Task<bool> postMapUsageRecord(nlohmann::ordered_json record);

  MapUsageStats& stats() { return stats_; }
  bool usageStarted() const { return usageStarted_; }
  bool usageInForeground() const { return usageInForeground_; }
  // The day of the last tick (or of the timers' start).
  const std::string& usageDay() const { return usageDay_; }

 private:
  void startTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> tick);

  platform::Preferences& preferences_;
  platform::HttpClient http_;
  std::function<base::DateTime()> clock_;
  MapUsageTimerStart startTimer_;
  MapUsageStats stats_;
  bool usageStarted_ = false;
  bool usageInForeground_ = false;
  std::string usageDay_;
  bool uploading_ = false;
  std::vector<std::unique_ptr<QTimer>> timers_;
  std::vector<platform::ListenerHandle> listeners_;
};

// The reporter of the run, made on first use.
MapUsageReporter& mapUsageReporter();

// The statistics id: 24 lowercase hexadecimal digits, drawn and stored when
// missing or empty.
std::string mapUsageStatsId(platform::Preferences& preferences);
// The installation's hotspot id: 24 characters of a-z and 0-9, drawn and
// stored when missing or empty.
std::string planHotspotUniqueId(platform::Preferences& preferences);

// The "PlanHotspot" record of a plan just saved as a new plan; none for a
// staff user or a plan without camera and scene points.
std::optional<nlohmann::ordered_json> buildPlanHotspot(const nlohmann::json& plan);
// Sends it to the backend class "PlanHotspot" (20 s); a rejection or failure
// is logged ("PlanHotspot save failed: ..."), never retried. Never fails.
QCoro::Task<> savePlanHotspot(nlohmann::json plan, platform::HttpClient http = {});

}  // namespace orvane::user_data
