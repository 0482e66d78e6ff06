#include "map/engines/providers/core/provider_usage.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {
namespace {

constexpr std::string_view kRecordSidPrefix = "cred_usage:";
constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kKeptDays = 400;
constexpr std::int64_t kYearDays = 365;

std::optional<std::int64_t> decimal(std::string_view text) {
  std::int64_t value = 0;
  if (text.empty()) return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

base::CalendarDate dateAtOffset(std::int64_t utcMicroseconds, std::int64_t offsetSeconds) {
  std::int64_t seconds = utcMicroseconds / kMicrosPerSecond;
  if (utcMicroseconds % kMicrosPerSecond < 0) --seconds;
  seconds += offsetSeconds;
  std::int64_t days = seconds / kSecondsPerDay;
  if (seconds % kSecondsPerDay < 0) --days;
  return base::CalendarDate::fromDaysSinceEpoch(days);
}

std::optional<UsageDays> readDays(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  UsageDays days;
  for (const auto& [key, count] : value.items()) {
    std::optional<std::int64_t> n;
    if (count.is_number_integer()) {
      n = count.get<std::int64_t>();
    } else if (count.is_number_unsigned()) {
      n = static_cast<std::int64_t>(std::min<std::uint64_t>(count.get<std::uint64_t>(), INT64_MAX));
    } else if (count.is_string()) {
      n = decimal(count.get_ref<const std::string&>());
    }
    if (n && *n > 0) days[key] = *n;
  }
  if (days.empty()) return std::nullopt;
  return days;
}

std::optional<ProviderUsage> readProviders(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  ProviderUsage usage;
  for (const auto& [id, days] : value.items()) {
    if (auto read = readDays(days)) usage[id] = std::move(*read);
  }
  return usage;
}

nlohmann::json providersJson(const ProviderUsage& usage) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [id, days] : usage) {
    nlohmann::json day = nlohmann::json::object();
    for (const auto& [key, count] : days) day[key] = count;
    out[id] = std::move(day);
  }
  return out;
}

}  // namespace

std::string usageDayKey(const base::CalendarDate& date) { return date.isoText(); }

std::optional<base::CalendarDate> parseUsageDayKey(std::string_view text) {
  std::array<std::int64_t, 3> fields{};
  std::size_t field = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    const std::string_view part = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    if (field == fields.size()) return std::nullopt;
    const auto n = decimal(part);
    if (!n) return std::nullopt;
    fields[field++] = *n;
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (field != fields.size()) return std::nullopt;
  // Out-of-range fields carry over as a calendar reads them (month 13 is
  // January of the next year); absurd years are refused.
  if (fields[0] < -100000 || fields[0] > 100000 || fields[1] < -1200 || fields[1] > 1200 || fields[2] < -40000 ||
      fields[2] > 40000) {
    return std::nullopt;
  }
  return base::CalendarDate::normalised(fields[0], fields[1], fields[2]);
}

std::string usageMonthKey(std::string_view dayKey) { return std::string(dayKey.substr(0, 7)); }

std::optional<std::string_view> usageBillingTimeZone(std::string_view providerId) {
  static constexpr std::array<std::string_view, 5> kPacific{"google_geocoding", "google_elevation", "google_timezone",
                                                            "google_streetview", "google_3d_tiles"};
  static constexpr std::array<std::string_view, 4> kUtc{"mapbox_geocoding", "locationiq", "opentopodata", "gpxz"};
  if (std::ranges::find(kPacific, providerId) != kPacific.end()) return "America/Los_Angeles";
  if (std::ranges::find(kUtc, providerId) != kUtc.end()) return "UTC";
  return std::nullopt;
}

base::CalendarDate billingDateAt(std::string_view providerId, std::int64_t utcMicroseconds,
                                 const base::ZoneRules* rules, std::int32_t localOffsetSeconds) {
  const auto zone = usageBillingTimeZone(providerId);
  if (!zone) return dateAtOffset(utcMicroseconds, localOffsetSeconds);
  if (*zone == "UTC") return dateAtOffset(utcMicroseconds, 0);
  if (rules != nullptr) {
    try {
      const auto resolved = rules->findZone(*zone);
      return dateAtOffset(utcMicroseconds, resolved->offsetSecondsAt(utcMicroseconds));
    } catch (const base::ZoneRulesError&) {
      // A database without the zone: the device's clock decides.
    }
  }
  return dateAtOffset(utcMicroseconds, localOffsetSeconds);
}

base::CalendarDate billingPeriodStart(const base::CalendarDate& date, int monthStartDay) {
  const int d = std::clamp(monthStartDay, 1, 28);
  if (date.day < d) return base::CalendarDate::normalised(date.year, date.month - 1, d);
  return {date.year, date.month, d};
}

ProviderUsageSummary summarizeUsage(const std::vector<const UsageDays*>& maps, const base::CalendarDate& today,
                                    int monthStartDay) {
  ProviderUsageSummary sum;
  const std::string todayKey = usageDayKey(today);
  const base::CalendarDate periodStart = billingPeriodStart(today, monthStartDay);
  const base::CalendarDate monthStart = today.firstOfMonth();
  const base::CalendarDate yearStart = today.addDays(-kYearDays);
  for (const UsageDays* days : maps) {
    if (days == nullptr) continue;
    for (const auto& [key, count] : *days) {
      sum.total += count;
      const auto date = parseUsageDayKey(key);
      if (!date) continue;
      if (key == todayKey) sum.today += count;
      if (*date >= periodStart) sum.billingPeriod += count;
      if (*date >= monthStart) sum.calendarMonth += count;
      if (*date >= yearStart) sum.lastYear += count;
    }
  }
  return sum;
}

void addUsage(UsageDays& days, const std::string& dayKey, std::int64_t count, const base::CalendarDate& localToday) {
  if (count <= 0) return;
  days[dayKey] += count;
  const base::CalendarDate oldest = localToday.addDays(-kKeptDays);
  std::erase_if(days, [&](const auto& entry) {
    const auto date = parseUsageDayKey(entry.first);
    return date && *date < oldest;
  });
}

std::string usageJson(const ProviderUsage& usage) { return providersJson(usage).dump(); }

std::optional<ProviderUsage> readUsageJson(std::string_view text) {
  const auto json = base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (json.is_discarded()) return std::nullopt;
  return readProviders(json);
}

std::string usageRecordJson(const ProviderUsage& usage) {
  return nlohmann::json{{"v", 1}, {"usage", providersJson(usage)}}.dump();
}

std::optional<ProviderUsage> readUsageRecord(std::string_view text) {
  const auto json = base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto usage = json.find("usage");
  if (usage == json.end()) return std::nullopt;
  return readProviders(*usage);
}

std::string usageRecordSid(std::string_view deviceId) { return std::string(kRecordSidPrefix) + std::string(deviceId); }

std::optional<std::string> usageRecordDevice(std::string_view sid) {
  if (!sid.starts_with(kRecordSidPrefix) || sid.size() == kRecordSidPrefix.size()) return std::nullopt;
  return std::string(sid.substr(kRecordSidPrefix.size()));
}

std::map<std::string, std::int64_t> flattenUsageByDevice(const DeviceUsage& usage) {
  std::map<std::string, std::int64_t> flat;
  for (const auto& [device, providers] : usage) {
    for (const auto& [id, days] : providers) {
      for (const auto& [key, count] : days) flat[device + "/" + id + "/" + key] = count;
    }
  }
  return flat;
}

DeviceUsage cleanedRemoteUsage(DeviceUsage usage, std::string_view ownDeviceId) {
  if (const auto own = usage.find(ownDeviceId); own != usage.end()) usage.erase(own);
  for (auto& [device, providers] : usage) std::erase_if(providers, [](const auto& p) { return p.second.empty(); });
  std::erase_if(usage, [](const auto& d) { return d.second.empty(); });
  return usage;
}

}  // namespace orvane::map
