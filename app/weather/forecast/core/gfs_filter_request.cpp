/*
 * Chooses a GFS model run for a target time and builds the URL that asks the filter service for a
 * small box of that run. pickGfsRun gives the run and forecast hour, which gfsFilterUrl turns into
 * the file and directory names of the query. All times are taken in UTC, because runs are named by
 * their UTC date and hour.
 */
#include "weather/forecast/core/gfs_filter_request.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::weather {
namespace {

constexpr std::array kPressureLevels = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
constexpr double kKmPerDegree = 111;
constexpr double kHalfHeightDegrees = 300 / kKmPerDegree;  // 2.7027027027027026
constexpr double kHalfWidthKm = 400;
constexpr int kLastHour = 384;
constexpr int kLastHourlyStep = 120;

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Adds zeros on the left and never cuts: 6 at width 2 gives "06", 384 at width 3 stays "384".
std::string padded(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

// As a URI component: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped.
std::string encodeComponent(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // isalnum is undefined for negative values and the hex digits need an index of 0 to 15, so the
    // byte is made unsigned first.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace

std::optional<common::GfsRun> pickGfsRun(const base::DateTime& target, const base::DateTime& now) {
  // Subtracting before rounding down to six hours also handles the change of day: at 10:30 the 00
  // run is chosen, at 11:00 the 06 run, and at 03:00 the 18 run of the day before.
  const base::DateTime usable = now.toUtc().subtract(base::Duration::minutes(300));
  const base::DateTime run = base::DateTime::utc(usable.year(), usable.month(), usable.day(), usable.hour() / 6 * 6);
  // The target is taken in UTC, so a local time reaches the same hour.
  const base::DateTime utcTarget = target.toUtc();
  const base::DateTime targetHour =
      base::DateTime::utc(utcTarget.year(), utcTarget.month(), utcTarget.day(), utcTarget.hour());
  const long long h = targetHour.difference(run).inHours();
  int hour = 0;
  if (h < 0) {
    hour = 0;
  } else if (h > kLastHour) {
    return std::nullopt;
  } else if (h > kLastHourlyStep) {
    // Rounds down to a three-hourly step: 125 becomes 123, and 121 becomes 120.
    hour = static_cast<int>(h / 3 * 3);
  } else {
    hour = static_cast<int>(h);
  }
  return common::GfsRun{run, hour};
}

std::string gfsFilterUrl(const std::string& base, const common::GfsRun& run, double latitude, double longitude) {
  // A degree of longitude shrinks with the cosine of the latitude, so the box needs more degrees
  // toward the poles: about 3.6 each way at the equator, 7.2 at 60 degrees. The lower bound 0.05
  // avoids a division by almost zero and limits the half width to about 72 degrees.
  const double c = std::clamp(std::abs(std::cos(latitude * std::numbers::pi / 180)), 0.05, 1.0);
  const double top = std::clamp(latitude + kHalfHeightDegrees, -90.0, 90.0);
  const double bottom = std::clamp(latitude - kHalfHeightDegrees, -90.0, 90.0);
  const double halfWidth = kHalfWidthKm / (c * kKmPerDegree);
  double left = longitude - halfWidth;
  double right = longitude + halfWidth;
  // Negative longitudes move into the 0 to 360 range, so -3 becomes 357.
  if (left < 0) left += 360;
  if (right < 0) right += 360;

  const base::DateTime r = run.run.toUtc();
  const std::string runHour = padded(r.hour(), 2);
  // The 06 UTC run of 1 June 2024 at hour 9 gives the file gfs.t06z.pgrb2.0p25.f009 in
  // /gfs.20240601/06/atmos.
  std::vector<std::pair<std::string, std::string>> query = {
      {"file", "gfs.t" + runHour + "z.pgrb2.0p25.f" + padded(run.forecastHour, 3)},
      {"dir", "/gfs." + padded(r.year(), 4) + padded(r.month(), 2) + padded(r.day(), 2) + "/" + runHour + "/atmos"},
      {"var_TCDC", "on"},
      {"var_HGT", "on"},
      {"subregion", ""},
      {"toplat", fixed(top, 2)},
      {"bottomlat", fixed(bottom, 2)},
      {"leftlon", fixed(left, 2)},
      {"rightlon", fixed(right, 2)},
  };
  for (const int level : kPressureLevels) query.emplace_back("lev_" + std::to_string(level) + "_mb", "on");

  std::string url = base + "/cgi-bin/filter_gfs_0p25.pl?";
  for (std::size_t i = 0; i < query.size(); ++i) {
    if (i > 0) url += '&';
    // Escaping turns the slashes of the directory into %2F.
    url += encodeComponent(query[i].first) + "=" + encodeComponent(query[i].second);
  }
  return url;
}

}  // namespace orvane::weather
