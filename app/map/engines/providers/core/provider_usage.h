#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar_date.h"
#include "base/zone_rules.h"

namespace orvane::map {

// Request counts of one provider: day key ("2024-03-07") -> count.
using UsageDays = std::map<std::string, std::int64_t, std::less<>>;
// provider id -> its day counts.
using ProviderUsage = std::map<std::string, UsageDays, std::less<>>;
// device id -> provider id -> day counts.
using DeviceUsage = std::map<std::string, ProviderUsage, std::less<>>;

// The day key of a date: year padded to 4 digits, month and day to 2.
std::string usageDayKey(const base::CalendarDate& date);
// The date of a day key: three "-"-separated decimal integers; none otherwise.
std::optional<base::CalendarDate> parseUsageDayKey(std::string_view text);
// The first seven characters of a day key.
std::string usageMonthKey(std::string_view dayKey);

// The zone in which a provider counts its billing days: an IANA name, "UTC",
// or none for the device's own zone.
std::optional<std::string_view> usageBillingTimeZone(std::string_view providerId);

// The calendar date on a provider's billing clock at the instant. `rules`
// may be null; a zone it cannot resolve falls back to the device's offset
// (`localOffsetSeconds`, east positive) so that counting never fails.
base::CalendarDate billingDateAt(std::string_view providerId, std::int64_t utcMicroseconds,
                                 const base::ZoneRules* rules, std::int32_t localOffsetSeconds);

// The first day of the billing month that holds `date`, for a billing month
// beginning on `monthStartDay` (clamped to 1..28).
base::CalendarDate billingPeriodStart(const base::CalendarDate& date, int monthStartDay);

struct ProviderUsageSummary {
  std::int64_t today = 0;
  std::int64_t billingPeriod = 0;
  std::int64_t calendarMonth = 0;
  std::int64_t lastYear = 0;
  std::int64_t total = 0;
  friend bool operator==(const ProviderUsageSummary&, const ProviderUsageSummary&) = default;
};

// The sums of the day maps on the billing date `today`. Keys that do not
// parse count only in the total.
ProviderUsageSummary summarizeUsage(const std::vector<const UsageDays*>& maps, const base::CalendarDate& today,
                                    int monthStartDay);

// Adds `count` (ignored unless above 0) to the day and forgets days more than
// 400 days before `localToday`; keys that do not parse stay.
void addUsage(UsageDays& days, const std::string& dayKey, std::int64_t count, const base::CalendarDate& localToday);

// The JSON text {"provider": {"day": count}} of the counts, and back. The
// reader keeps only objects of integer counts above 0 (decimal texts too) and
// drops providers left empty; a text that is no JSON object gives none.
std::string usageJson(const ProviderUsage& usage);
std::optional<ProviderUsage> readUsageJson(std::string_view text);

// A device's record in the synchronised user data: {"v": 1, "usage": {...}}.
std::string usageRecordJson(const ProviderUsage& usage);
// The counts of another device's record; none when the data is broken.
std::optional<ProviderUsage> readUsageRecord(std::string_view text);

// The user-data sid of a device's usage record, and the device of a sid
// (none for other sids and for an empty device id).
std::string usageRecordSid(std::string_view deviceId);
std::optional<std::string> usageRecordDevice(std::string_view sid);

// One "device/provider/day" -> count map of all devices, for change tests.
std::map<std::string, std::int64_t> flattenUsageByDevice(const DeviceUsage& usage);
// The map without `ownDeviceId` and without empty entries at any level.
DeviceUsage cleanedRemoteUsage(DeviceUsage usage, std::string_view ownDeviceId);

}  // namespace orvane::map
