#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "support/local_http_server.h"
#include "weather/cloud_profile/cloud_profile_state.h"

namespace orvane::weather::testing {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;

// The place of these tests, on UTC: wall clocks are UTC readings.
inline constexpr double kLatitude = 47.37;
inline constexpr double kLongitude = 8.54;
inline const base::DateTime kNow = base::DateTime::local(2027, 3, 20, 12, 10);

inline std::string hourStamp(const base::DateTime& start, int h) {
  const base::DateTime t = start + base::Duration::hours(h);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "\"%04d-%02d-%02dT%02d:00\"", static_cast<int>(t.year()), t.month(), t.day(),
                t.hour());
  return stamp;
}

inline std::string hourList(int hours, const base::DateTime& start = base::DateTime::utc(2027, 3, 20)) {
  std::string list;
  for (int h = 0; h < hours; ++h) list += (h ? "," : "") + hourStamp(start, h);
  return list;
}

// A forecast answer of 48 hours from 20 March 2027 00:00 UTC.
inline std::string forecastAnswer() {
  std::string clouds;
  for (int h = 0; h < 48; ++h) clouds += std::string(h ? "," : "") + std::to_string((h * 17) % 100);
  return R"({"utc_offset_seconds":0,"hourly":{"time":[)" + hourList(48) + R"(],"cloud_cover":[)" + clouds +
         R"(],"cloud_cover_low":[)" + clouds + R"(],"temperature_2m":[)" + clouds + "]}}";
}

// The number of points a profile request asks for.
inline std::size_t pointCount(const RecordedRequest& request) {
  const std::string key = "latitude=";
  const std::size_t at = request.query.find(key);
  if (at == std::string::npos) return 0;
  const std::size_t end = request.query.find('&', at);
  const std::string list = request.query.substr(at + key.size(), end - at - key.size());
  std::size_t n = 1;
  for (std::size_t i = list.find("%2C"); i != std::string::npos; i = list.find("%2C", i + 1)) ++n;
  for (const char c : list) n += c == ',';
  return n;
}

inline bool isProfileRequest(const RecordedRequest& request) {
  // The point forecast asks for one upper level too, with its daily rows.
  return request.query.find("hPa") != std::string::npos && request.query.find("daily=") == std::string::npos;
}

// A profile answer for `points` points over `hours` hours: a deck at 850 hPa
// whose cover grows with the point's index, and high cloud at 300 hPa.
inline std::string profileAnswer(std::size_t points, int hours) {
  std::string body = "[";
  for (std::size_t p = 0; p < points; ++p) {
    std::string low, high, z850, z300;
    for (int h = 0; h < hours; ++h) {
      const std::string comma = h ? "," : "";
      low += comma + std::to_string((10 * p + h) % 100);
      high += comma + std::to_string(p % 3 == 0 ? 60 : 0);
      z850 += comma + "1500";
      z300 += comma + "9200";
    }
    body += std::string(p ? "," : "") + R"({"elevation":420,"hourly":{"time":[)" + hourList(hours) +
            R"(],"cloud_cover_850hPa":[)" + low + R"(],"geopotential_height_850hPa":[)" + z850 +
            R"(],"cloud_cover_300hPa":[)" + high + R"(],"geopotential_height_300hPa":[)" + z300 + "]}}";
  }
  return body + "]";
}

// The app's forecast services for the tests: the place and clocks above, the
// forecast and profiles from the local server, no terrain tiles but a
// gentle slope, and wall clocks read as UTC.
struct ProfileTestApp {
  std::optional<common::GeoPoint> place = common::GeoPoint{kLatitude, kLongitude};
  std::optional<base::DateTime> planningTime{};  // none: no planning context
  std::vector<base::DateTime> planningTimesSet{};
  base::DateTime now = kNow;
  std::shared_ptr<const common::AppLocalizations> messages;

  CloudProfileServices services() {
    CloudProfileServices s = CloudProfileServices::standard(nullptr);
    s.card.currentPlace = [this] { return place; };
    s.card.nowInDisplayZone = [this] { return now; };
    s.card.planningTimeInDisplayZone = [this] { return planningTime.value_or(now); };
    s.card.currentPlanningTime = [this] { return planningTime; };
    s.card.messages = [this] { return messages; };
    s.terrainAlong = [](std::vector<double> metres, double, double,
                        double) -> QCoro::Task<std::optional<std::vector<std::optional<double>>>> {
      std::vector<std::optional<double>> heights;
      for (const double m : metres) heights.push_back(420 + std::abs(m) / 2000);
      co_return heights;
    };
    s.instantOfWallClock = [](const base::DateTime& t) {
      return base::DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.millisecond());
    };
    s.setPlanningTime = [this](base::DateTime instant, bool) { planningTimesSet.push_back(instant); };
    return s;
  }
};

}  // namespace orvane::weather::testing
