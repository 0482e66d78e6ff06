// The request counters of ProviderCredentialsStore.
#include <QTimer>
#include <algorithm>
#include <random>

#include "base/date_time.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::map {
namespace {

constexpr const char* kUsageKey = "cred_usage";
constexpr const char* kDeviceIdKey = "cred_usage_device_id";
constexpr const char* kMonthStartKey = "cred_month_start_day";

platform::Preferences& prefs() { return platform::Preferences::instance(); }

// A valid id is exactly 32 characters of 0-9 and a-f. The empty string fails on length and
// upper-case hex fails on its letters, so readUsage replaces both.
bool isDeviceId(const std::string& text) {
  return text.size() == 32 && std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string newDeviceId() {
  std::random_device entropy;
  std::string id;
  constexpr std::string_view kHex = "0123456789abcdef";
  // Each draw gives one hex digit of 4 bits, so 32 draws give 128 bits. The length and alphabet
  // must stay in step with isDeviceId, or readUsage would make a new id at every start.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[entropy() % 16]);
  return id;
}

// The offset is taken at the given instant, so a moment in summer time gets the summer offset
// whatever the season is now.
std::int32_t localOffsetAt(std::int64_t utcMicroseconds) {
  return static_cast<std::int32_t>(
      base::DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds).timeZoneOffset().inSeconds());
}

base::CalendarDate localDateAt(std::int64_t utcMicroseconds) {
  const base::DateTime local = base::DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds);
  return {local.year(), local.month(), local.day()};
}

}  // namespace

// A provider named in the text has its whole day map replaced, not added to. Providers the text
// does not name keep the counts they have.
void ProviderCredentialsStore::applyCredentialUsageRecords(std::string_view text) {
  if (auto read = readUsageJson(text)) {
    for (auto& [id, days] : *read) usage_[id] = std::move(days);
  } else {
    platform::logLine("[credentials] stored usage counters are not readable; counting starts again");
  }
}

void ProviderCredentialsStore::readUsage() {
  if (const auto text = prefs().getString(kUsageKey)) applyCredentialUsageRecords(*text);
  usageDeviceId_ = prefs().getString(kDeviceIdKey).value_or("");
  // A missing or malformed id is replaced and stored at once, so the next start reads the same
  // one.
  if (!isDeviceId(usageDeviceId_)) {
    usageDeviceId_ = newDeviceId();
    prefs().setString(kDeviceIdKey, usageDeviceId_);
  }
  // The clamp runs on the 64-bit value before the cast, so a huge stored number cannot wrap into a
  // wrong day. Day 28 is the upper bound because every month has one: a stored 31 becomes 28, and
  // nothing stored gives 1.
  monthStartDay_ = static_cast<int>(std::clamp<std::int64_t>(prefs().getInt(kMonthStartKey).value_or(1), 1, 28));
}

std::int64_t ProviderCredentialsStore::usageNowMicros() const {
  return usageClock_ ? usageClock_() : base::DateTime::now().microsecondsSinceEpoch();
}

// The clock is read once, so the instant and its local offset belong together. The zone rules are
// loaded on the first call and shared by every store in the process.
base::CalendarDate ProviderCredentialsStore::billingToday(std::string_view providerId) const {
  const std::int64_t now = usageNowMicros();
  // A process without a time-zone database counts in local time.
  static const std::shared_ptr<const base::ZoneRules> rules = platform::systemZoneRules();
  return billingDateAt(providerId, now, rules.get(), localOffsetAt(now));
}

void ProviderCredentialsStore::recordProviderUsage(std::string_view providerId, std::int64_t count) {
  if (count <= 0) return;
  const std::int64_t now = usageNowMicros();
  auto days = usage_.find(providerId);
  if (days == usage_.end()) days = usage_.emplace(std::string(providerId), UsageDays{}).first;
  const std::string key = usageDayKeyNow(providerId);
  if (const auto entry = days->second.find(key); entry != days->second.end()) {
    // Days are forgotten only as a new day begins, so a day already
    // counted needs no pruning.
    entry->second += count;
  } else {
    addUsage(days->second, key, count, localDateAt(now));
  }
  scheduleUsageSave();
  notifyChanged();
  if (usageChangedHook_) usageChangedHook_();
}

// A burst of counted requests in one turn of the loop is stored once, at
// the end of the turn. Before load the counts stay in memory.
void ProviderCredentialsStore::scheduleUsageSave() {
  // Nothing is scheduled before load, so early counts cannot overwrite the stored ones. A save
  // already pending writes all of usage_, so it covers later counts too.
  if (!loaded_ || usageSavePending_) return;
  usageSavePending_ = true;
  QTimer::singleShot(0, [this, generation = usageGeneration_] {
    // A callback queued under an older generation does nothing, and neither does one whose save
    // has already been made by a direct call to saveProviderUsage.
    if (generation != usageGeneration_ || !usageSavePending_) return;
    saveProviderUsage();
  });
}

void ProviderCredentialsStore::saveProviderUsage() {
  usageSavePending_ = false;
  if (loaded_) prefs().setString(kUsageKey, usageJson(usage_));
}

ProviderUsageSummary ProviderCredentialsStore::providerUsageSummary(std::string_view providerId,
                                                                    bool thisDeviceOnly) const {
  // These point into usage_ and remoteUsage_ rather than copying the day maps, so neither may
  // change before summarizeUsage returns.
  std::vector<const UsageDays*> maps;
  if (const auto own = usage_.find(providerId); own != usage_.end()) maps.push_back(&own->second);
  if (!thisDeviceOnly) {
    for (const auto& [device, providers] : remoteUsage_) {
      if (const auto days = providers.find(providerId); days != providers.end()) maps.push_back(&days->second);
    }
  }
  // all_of is true for an empty list, so a provider with no counts anywhere gets the default
  // summary, just as one with only empty day maps does.
  if (std::ranges::all_of(maps, [](const UsageDays* days) { return days->empty(); })) return {};
  return summarizeUsage(maps, billingToday(providerId), monthStartDay_);
}

void ProviderCredentialsStore::setRemoteProviderUsage(DeviceUsage usage) {
  usage = cleanedRemoteUsage(std::move(usage), usageDeviceId_);
  // The cleaned counters are compared in flattened form, so receiving the same figures again does
  // not notify the listeners.
  if (flattenUsageByDevice(usage) == flattenUsageByDevice(remoteUsage_)) return;
  remoteUsage_ = std::move(usage);
  notifyChanged();
}

void ProviderCredentialsStore::setBillingMonthStartDay(int day) {
  monthStartDay_ = std::clamp(day, 1, 28);
  prefs().setInt(kMonthStartKey, monthStartDay_);
  notifyChanged();
}

}  // namespace orvane::map
