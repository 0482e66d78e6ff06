#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

// Writers of NOAA's Kp products in their published layouts, for the card
// tests that serve them from the local HTTP server.
namespace orvane::weather::testing {

// One row of NOAA's planetary K-index forecast list.
struct KpRow {
  base::DateTime time;  // UTC
  double kp;
  const char* observed;  // "observed", "estimated" or "predicted"
};

// The list as NOAA publishes it: objects with "time_tag" (a blank between
// date and time, no zone), "kp", "observed" and "noaa_scale".
inline std::string kpListJson(const std::vector<KpRow>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const KpRow& row : rows) {
    std::string tag = row.time.toIso8601String().substr(0, 19);
    tag[10] = ' ';
    list.push_back({{"time_tag", tag}, {"kp", row.kp}, {"observed", row.observed}, {"noaa_scale", nullptr}});
  }
  return list.dump();
}

// Three-hourly rows from `first` on: `observed` observed ones, one estimated,
// then predicted ones up to `count` rows; the Kp values run through 0 to 8.
inline std::vector<KpRow> kpRows(const base::DateTime& first, int count, int observed) {
  std::vector<KpRow> rows;
  for (int i = 0; i < count; ++i) {
    const char* kind = i < observed ? "observed" : i == observed ? "estimated" : "predicted";
    rows.push_back({first.add(base::Duration::hours(3 * i)), (i * 7 % 27) / 3.0, kind});
  }
  return rows;
}

// A 3-day geomagnetic forecast text in NOAA's layout: the issue line (none:
// left out), the three day labels of the Kp table header and the four
// probability rows.
inline std::string threeDayForecastText(const std::optional<std::string>& issued, const std::string& dayLabels,
                                        const std::string& active, const std::string& minor,
                                        const std::string& moderate, const std::string& strong) {
  std::string text = ":Product: 3-Day Geomagnetic Forecast\n";
  if (issued) text += ":Issued: " + *issued + "\n";
  text +=
      "# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
      "#\n"
      "NOAA Ap Index Forecast\n"
      "Observed Ap 14 Jan 008\n"
      "\n"
      "NOAA Geomagnetic Activity Probabilities 16 Jan-18 Jan\n"
      "Active                " + active + "\n"
      "Minor storm           " + minor + "\n"
      "Moderate storm        " + moderate + "\n"
      "Strong-Extreme storm  " + strong + "\n"
      "\n"
      "NOAA Kp index forecast 16 Jan - 18 Jan\n"
      "             " + dayLabels + "\n"
      "00-03UT        3.67      2.67      2.00\n";
  return text;
}

// NOAA's 27-day outlook table: the header lines, then one line per day from
// `first` (year, month abbreviation, day, radio flux, Ap, largest Kp).
inline std::string outlookText(const base::DateTime& first, int days) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string text =
      ":Product: 27-day Space Weather Outlook Table 27DO.txt\n"
      ":Issued: 2024 Jan 15 0300 UTC\n"
      "# Prepared by the US Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
      "#   UTC      Radio Flux   Planetary   Largest\n"
      "#  Date       10.7 cm      A Index    Kp Index\n";
  for (int i = 0; i < days; ++i) {
    const base::DateTime day = first.add(base::Duration::days(i));
    char line[96];
    std::snprintf(line, sizeof line, "%lld %s %02d     %3d          %2d          %d\n",
                  static_cast<long long>(day.year()), kMonths[day.month() - 1], day.day(), 150 + i, 5 + i,
                  2 + (i * 5) % 6);
    text += line;
  }
  return text;
}

}  // namespace orvane::weather::testing
