/*
 * Counts the seconds each map is in front, uploads finished days to the backend and posts a
 * separate record for a saved plan. startMapUsageStats loads the tally, starts the timers and
 * subscribes to lifecycle and network changes; a tick adds seconds to today's entry, and a slower
 * timer or leaving the foreground saves them. Uploads are triggered by the start delay, a new day
 * or the network's return, and one flag keeps them from overlapping. A day that fails to post
 * stays in the tally for a later run.
 */
#include "user_data/session/usage_reports.h"

#include <chrono>
#include <exception>
#include <random>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "common/format/date_formatters.h"
#include "common/net/online_flag.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/app_lifecycle.h"
#include "platform/services/operating_system_version.h"
#include "platform/services/package_info.h"
#include "user_data/session/client_locale_info.h"
#include "user_data/session/core/usage_report_records.h"
#include "user_data/session/ports.h"

namespace orvane::user_data {
namespace {

constexpr auto kTickInterval = std::chrono::seconds(5);
// Must equal kTickInterval, since a tick adds this amount without measuring elapsed time.
constexpr std::int64_t kTickSeconds = 5;
constexpr auto kSaveInterval = std::chrono::seconds(60);
constexpr auto kFirstUploadDelay = std::chrono::seconds(30);
constexpr auto kPostTimeout = std::chrono::seconds(15);
constexpr auto kHotspotTimeout = std::chrono::seconds(20);

const UsageReportPort& port() {
  // Stands in for an unfilled port, so callers test single members and need not ask whether the
  // port exists.
  static const UsageReportPort empty;
  return usageReportPort.filled() ? usageReportPort.get() : empty;
}

std::string appVersionText() {
  const platform::services::PackageInfo& package = platform::services::appPackageInfo();
  if (package.versionName.empty()) return "";
  return package.versionName + "+" + package.buildNumber;
}

std::string randomText(std::size_t length, std::string_view alphabet) {
  std::random_device device;
  // Both bounds are included, hence size - 1; the alphabet must not be empty, or the subtraction
  // would wrap round.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(device)];
  return text;
}

std::string storedOrNewId(platform::Preferences& preferences, const char* key, std::string_view alphabet) {
  // An empty stored id counts as none. A new one is stored at once, so later calls return the same
  // 24 characters.
  if (auto stored = preferences.getString(key); stored && !stored->empty()) return *stored;
  std::string id = randomText(24, alphabet);
  preferences.setString(key, id);
  return id;
}

std::optional<std::string> signedInObjectId() {
  const std::optional<common::SignedInUser> user = common::signedInUser();
  if (!user || user->objectId.empty()) return std::nullopt;
  return user->objectId;
}

}  // namespace

std::string mapUsageStatsId(platform::Preferences& preferences) {
  return storedOrNewId(preferences, kMapUsageStatsIdKey, "0123456789abcdef");
}

std::string planHotspotUniqueId(platform::Preferences& preferences) {
  return storedOrNewId(preferences, kHotspotUniqueIdKey, "abcdefghijklmnopqrstuvwxyz0123456789");
}

MapUsageReporter::MapUsageReporter(platform::Preferences& preferences, platform::HttpClient http,
                                   std::function<base::DateTime()> clock, MapUsageTimerStart startTimer)
    : preferences_(preferences),
      http_(http),
      clock_(std::move(clock)),
      startTimer_(std::move(startTimer)),
      stats_(preferences) {}

MapUsageReporter::~MapUsageReporter() = default;

std::string MapUsageReporter::mapUsageDay() const { return common::formatIsoDate(clock_()); }

void MapUsageReporter::startTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> tick) {
  if (startTimer_) {
    startTimer_(interval, repeating, std::move(tick));
    return;
  }
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(interval);
  timer->setSingleShot(!repeating);
  QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
  timer->start();
  // timers_ owns the timer: it would be destroyed at the end of this scope otherwise, and with the
  // reporter gone no tick can call into it.
  timers_.push_back(std::move(timer));
}

void MapUsageReporter::startMapUsageStats() {
  // A second start would double every timer and count each second twice.
  if (usageStarted_) return;
  usageStarted_ = true;
  // Loaded before the timers start, so that ticks add to the stored tally.
  stats_.loadMapUsageStats();
  startMapUsageTimers();
  auto& lifecycle = platform::services::AppLifecycle::instance();
  usageInForeground_ = lifecycle.state() == platform::services::AppLifecycleState::resumed;
  listeners_.push_back(
      lifecycle.addObserver([this](platform::services::AppLifecycleState state) { onMapUsageLifecycleChanged(state); }));
}

void MapUsageReporter::startMapUsageTimers() {
  // Set before the first tick, which would otherwise take the unset day for a change of day.
  usageDay_ = mapUsageDay();
  startTimer(kTickInterval, true, [this] { tickMapUsage(); });
  startTimer(kSaveInterval, true, [this] { stats_.saveMapUsageStats(); });
  startTimer(kFirstUploadDelay, false, [this] { platform::runDetached(uploadMapUsageStats()); });
  listeners_.push_back(common::onlineFlag().addListener([this] { onMapUsageNetworkChanged(); }));
}

void MapUsageReporter::onMapUsageLifecycleChanged(platform::services::AppLifecycleState state) {
  usageInForeground_ = state == platform::services::AppLifecycleState::resumed;
  // Saved when the foreground is lost, because the app may be ended without another chance to
  // write.
  if (!usageInForeground_) stats_.saveMapUsageStats();
}

void MapUsageReporter::onMapUsageNetworkChanged() {
  if (common::onlineFlag().value()) platform::runDetached(uploadMapUsageStats());
}

void MapUsageReporter::tickMapUsage() {
  const std::string day = mapUsageDay();
  // Checked before the foreground test, so yesterday is sent even while the app is in the
  // background. Once usageDay_ moves on, the old day is earlier than today and pendingMapUsageDays
  // returns it.
  if (day != usageDay_) {
    usageDay_ = day;
    stats_.saveMapUsageStats();
    platform::runDetached(uploadMapUsageStats());
  }
  if (!usageInForeground_) return;
  if (port().pageOverHome && port().pageOverHome()) return;
  if (!port().mapUsageKey) return;
  // The full 5 seconds go to the day read at this tick: one at 00:00:02 credits the new day with
  // all 5, though 3 of them fell before midnight.
  stats_.addMapUsage(day, port().mapUsageKey(), kTickSeconds);
}

QCoro::Task<> MapUsageReporter::uploadMapUsageStats() {
  // The flag is tested and set with no await in between, so of two triggers on the same loop only
  // one gets through.
  if (uploading_ || !common::onlineFlag().value()) co_return;
  uploading_ = true;
  std::string failure;
  try {
    QCoro::Task<> firstSeen = sendFirstSeenOnce();
    co_await std::move(firstSeen);
    std::vector<std::string> pending = pendingMapUsageDays(stats_.mapUsageTally(), mapUsageDay());
    if (!pending.empty()) {
      // Days beyond the limit are dropped unsent, oldest first, from the front of the sorted list.
      while (pending.size() > kMapUsageKeptDays) {
        stats_.removeMapUsageDay(pending.front());
        pending.erase(pending.begin());
      }
      const nlohmann::ordered_json base = buildMapUsageClientInfo();
      for (const std::string& day : pending) {
        // Looked up afresh for each day, because the tally may change while a post is awaited. A
        // day without entries is removed without being sent.
        const auto found = stats_.mapUsageTally().find(day);
        if (found != stats_.mapUsageTally().end() && !found->second.empty()) {
          QCoro::Task<bool> posting = postMapUsageRecord(mapUsageDailyRecord(base, day, found->second));
          const bool posted = co_await std::move(posting);
          // Stops at the first failure: with three days pending and the second refused, the first
          // is removed and the other two wait for the next run.
          if (!posted) break;
        }
        stats_.removeMapUsageDay(day);
      }
      stats_.saveMapUsageStats();
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) platform::logLine("Map usage stats upload failed: " + failure);
  // Reached after a caught exception too; if the flag stayed set, no later upload would start.
  uploading_ = false;
}

QCoro::Task<> MapUsageReporter::sendFirstSeenOnce() {
  if (preferences_.getBool(kMapUsageFirstSeenSentKey).value_or(false)) co_return;
  QCoro::Task<bool> posting = postMapUsageRecord(mapUsageFirstSeenRecord(buildMapUsageClientInfo(), mapUsageDay()));
  const bool posted = co_await std::move(posting);
  // Marked only after success, so a failed attempt is repeated by the next upload run.
  if (posted) preferences_.setBool(kMapUsageFirstSeenSentKey, true);
}

nlohmann::ordered_json MapUsageReporter::buildMapUsageClientInfo() {
  const UsageReportPort& reports = port();
  nlohmann::ordered_json record;
  record["statsId"] = mapUsageStatsId(preferences_);
  record["platform"] = "macos";
  record["dist"] = "direct";
  // This desktop reads no Mac device information: the runtime's system
  // version stands for the release, and the maker and model stay empty.
  record["os"] = "macOS " + platform::services::operatingSystemVersionText();
  record["maker"] = "";
  record["model"] = "";
  record["appVersion"] = appVersionText();
  // The package's install time is not known here, so "installDay" is left out.
  const nlohmann::ordered_json locales =
      clientLocaleInfo(reports.chosenLocale ? reports.chosenLocale() : std::nullopt,
                       reports.deviceLocaleTags ? reports.deviceLocaleTags() : std::vector<std::string>{});
  for (const auto& [key, value] : locales.items()) record[key] = value;
  record["mainlandChina"] = reports.inMainlandChina ? reports.inMainlandChina() : false;
  return record;
}

QCoro::Task<bool> MapUsageReporter::postMapUsageRecord(nlohmann::ordered_json record) {
  std::string failure;
  try {
    const common::BackendRestClient client(http_, common::backendSessionHeaders(common::backendAuthHeaders(), ""));
    QCoro::Task<platform::HttpResponse> sending = client.sendBackendRequest(
        "POST", common::backendClassUrl("MapUsageDaily"), record.dump(),
        std::chrono::duration_cast<std::chrono::milliseconds>(kPostTimeout));
    const platform::HttpResponse response = co_await std::move(sending);
    // Only 201, the status for a created object, counts as posted; another answer, even a
    // different 2xx, leaves the record to be sent again.
    if (response.status == 201) co_return true;
    platform::logLine("Map usage stats HTTP " + std::to_string(response.status) + ": " + response.body);
    co_return false;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  platform::logLine("Map usage stats post failed: " + failure);
  co_return false;
}

MapUsageReporter& mapUsageReporter() {
  static MapUsageReporter reporter(platform::Preferences::instance());
  return reporter;
}

std::optional<nlohmann::ordered_json> buildPlanHotspot(const nlohmann::json& plan) {
  const UsageReportPort& reports = port();
  // Staff leave here, before planHotspotUniqueId could create and store an id.
  if (common::isStaffUser()) return std::nullopt;
  const platform::services::PackageInfo& package = platform::services::appPackageInfo();
  PlanHotspotContext context{
      .uniqueId = planHotspotUniqueId(platform::Preferences::instance()),
      .version = package.buildNumber.empty() ? package.versionName : package.versionName + "+" + package.buildNumber,
      .userObjectId = signedInObjectId(),
      .cameraGroundElevation = reports.cameraGroundElevation ? reports.cameraGroundElevation() : std::nullopt};
  return buildPlanHotspotRecord(plan, context);
}

// The plan and the client are taken by value, since the coroutine may outlive the caller's objects
// while it waits. A failed save is logged and not repeated.
QCoro::Task<> savePlanHotspot(nlohmann::json plan, platform::HttpClient http) {
  if (common::isStaffUser()) co_return;
  std::string failure;
  try {
    const std::optional<nlohmann::ordered_json> record = buildPlanHotspot(plan);
    if (!record) co_return;
    // Application id, REST key, JSON and the session token when signed in.
    const common::BackendRestClient client(http);
    QCoro::Task<platform::HttpResponse> sending = client.sendBackendRequest(
        "POST", common::backendClassUrl("PlanHotspot"), record->dump(),
        std::chrono::duration_cast<std::chrono::milliseconds>(kHotspotTimeout));
    const platform::HttpResponse response = co_await std::move(sending);
    if (!response.ok()) {
      platform::logLine("PlanHotspot save failed: " + std::to_string(response.status) + " " + response.body);
    }
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  platform::logLine("PlanHotspot save failed: " + failure);
}

}  // namespace orvane::user_data
