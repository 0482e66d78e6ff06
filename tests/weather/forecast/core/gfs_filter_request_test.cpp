/*
 * Checks which GFS run and forecast hour serve a target time, and the filter URL built from them
 * for a place. hourFor() fixes the clock at kNow so that many targets can be compared against one
 * run, and queryOf() splits a URL so that single box edges can be read.
 */
#include "weather/forecast/core/gfs_filter_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvane::weather {
namespace {

using base::DateTime;

const DateTime kNow = DateTime::utc(2026, 12, 29, 8, 30);  // run 00 UTC of the 29th
const DateTime kRun = DateTime::utc(2026, 12, 29, 0);

std::optional<int> hourFor(const DateTime& target) {
  const auto run = pickGfsRun(target, kNow);
  if (!run) return std::nullopt;
  EXPECT_EQ(run->run, kRun);
  return run->forecastHour;
}

// Past 120 the hour goes down to a multiple of 3, not to the nearest: 122 gives 120 and 130 gives
// 129. Targets before the run take hour 0, and beyond 384 there is none.
TEST(GfsFilterRequest, ForecastHoursAreHourlyTo120AndThreeHourlyTo384) {
  const std::map<int, std::optional<int>> cases = {
      {-3, 0}, {0, 0}, {7, 7}, {120, 120}, {121, 120}, {122, 120}, {123, 123}, {130, 129},
      {384, 384}, {385, std::nullopt}};
  for (const auto& [hours, expected] : cases) {
    EXPECT_EQ(hourFor(kRun.add(base::Duration::hours(hours))), expected) << hours << " h after the run";
  }
  // Minutes are dropped; a local target reaches the same UTC hour.
  EXPECT_EQ(hourFor(DateTime::utc(2026, 12, 29, 7, 59)), 7);
  EXPECT_EQ(hourFor(DateTime::utc(2026, 12, 29, 7, 0).toLocal()), 7);
}

// Runs are six hours apart: 04:59 less five hours is 23:59 of the day before, so run 18 is the
// latest usable.
TEST(GfsFilterRequest, ARunIsUsedFromFiveHoursAfterItsTime) {
  const DateTime target = DateTime::utc(2026, 12, 30, 12);
  EXPECT_EQ(pickGfsRun(target, DateTime::utc(2026, 12, 30, 4, 59))->run, DateTime::utc(2026, 12, 29, 18));
  EXPECT_EQ(pickGfsRun(target, DateTime::utc(2026, 12, 30, 5, 0))->run, DateTime::utc(2026, 12, 30, 0));
  EXPECT_EQ(pickGfsRun(target, DateTime::utc(2026, 12, 30, 23, 0))->run, DateTime::utc(2026, 12, 30, 18));
}

std::map<std::string, std::string> queryOf(const std::string& url) {
  std::map<std::string, std::string> query;
  std::size_t at = url.find('?') + 1;
  // Without a ? the npos from find plus 1 wraps to 0, so the loop is skipped and the map stays
  // empty.
  while (at > 0 && at <= url.size()) {
    const std::size_t end = std::min(url.find('&', at), url.size());
    const std::string pair = url.substr(at, end - at);
    query[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    at = end + 1;
  }
  return query;
}

// Latitude 46.5 gives 2.70 degrees up and down and 400 / (cos 46.5° × 111) = 5.24 degrees to each
// side. The run hour takes two digits, the forecast hour three.
TEST(GfsFilterRequest, TheFilterUrlAsksForTheBoxAroundThePlace) {
  const std::string url = gfsFilterUrl("https://nomads.example", {DateTime::utc(2026, 12, 29, 6), 7}, 46.5, 8);
  EXPECT_EQ(url,
            "https://nomads.example/cgi-bin/filter_gfs_0p25.pl?file=gfs.t06z.pgrb2.0p25.f007"
            "&dir=%2Fgfs.20261229%2F06%2Fatmos&var_TCDC=on&var_HGT=on&subregion="
            "&toplat=49.20&bottomlat=43.80&leftlon=2.76&rightlon=13.24"
            "&lev_1000_mb=on&lev_925_mb=on&lev_850_mb=on&lev_700_mb=on&lev_600_mb=on&lev_500_mb=on"
            "&lev_400_mb=on&lev_300_mb=on&lev_250_mb=on&lev_200_mb=on");
}

TEST(GfsFilterRequest, TheBoxIsClampedAtThePolesAndWrapsWestOfGreenwich) {
  const DateTime run = DateTime::utc(2026, 12, 29, 0);
  // Near the pole the top is clamped and |cos| is held at 0.05: 400 / (0.05 x 111) = 72.07 degrees.
  auto q = queryOf(gfsFilterUrl("https://n", {run, 0}, 89.9, 10));
  EXPECT_EQ(q["toplat"], "90.00");
  EXPECT_EQ(q["bottomlat"], "87.20");
  // 10 - 72.07 = -62.07, which plus 360 is 297.93. A left edge above the right one means that the
  // box crosses Greenwich.
  EXPECT_EQ(q["leftlon"], "297.93");
  EXPECT_EQ(q["rightlon"], "82.07");
  EXPECT_EQ(q["file"], "gfs.t00z.pgrb2.0p25.f000");
  // At longitude -0.5 both edges lie east of 0 after adding 360.
  q = queryOf(gfsFilterUrl("https://n", {run, 129}, 0, -0.5));
  EXPECT_EQ(q["leftlon"], "355.90");
  EXPECT_EQ(q["rightlon"], "3.10");
  EXPECT_EQ(q["file"], "gfs.t00z.pgrb2.0p25.f129");
  q = queryOf(gfsFilterUrl("https://n", {run, 0}, -89.9, 0));
  EXPECT_EQ(q["bottomlat"], "-90.00");
}

}  // namespace
}  // namespace orvane::weather
