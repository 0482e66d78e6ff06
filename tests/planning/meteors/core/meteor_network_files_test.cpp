/*
 * Checks the per-shower windows of solar longitude, in degrees, and what is derived from them: the
 * paths of the network's tally and plot files, and whether a year's files can be expected yet.
 * Availability turns a window's start into a local date for the given year and compares it with
 * the current time passed in, so the tests need no real clock.
 */
#include "planning/meteors/core/meteor_network_files.h"

#include <gtest/gtest.h>

#include <string>

#include "base/duration.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

const MeteorShowerRecord& showerCoded(std::string_view code) {
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == code) return shower;
  }
  // Throwing ends the test here, so no check runs against another shower's row.
  throw std::logic_error("no shower " + std::string(code));
}

TEST(MeteorNetworkFilesTest, WindowTableIsTheNetworksPlotRanges) {
  const struct {
    const char* code;
    double start;
    double end;
  } expected[] = {{"QUA", 281, 285}, {"LYR", 30, 34},   {"ETA", 30, 66},   {"CAP", 110, 135},
                  {"SDA", 114, 145}, {"PER", 123, 147}, {"DRA", 192, 197}, {"ORI", 198, 225},
                  {"LEO", 224, 245}, {"GEM", 256, 266}, {"URS", 269, 272}};
  // The sizes must match before the loop, which uses one index for both tables.
  ASSERT_EQ(std::size(expected), meteorNetworkWindows().size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].code);
    EXPECT_EQ(meteorNetworkWindows()[i].code, expected[i].code);
    const auto window = meteorNetworkWindow(showerCoded(expected[i].code));
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(*window, (MeteorNetworkWindow{expected[i].start, expected[i].end}));
  }
  MeteorShowerRecord other = showerCoded("PER");
  // Everything but the code is still the Perseids', which shows that the window is looked up by
  // code.
  other.code = "NTA";
  EXPECT_FALSE(meteorNetworkWindow(other).has_value());
}

TEST(MeteorNetworkFilesTest, AddressesWriteTheWindowWithTwoDecimals) {
  const MeteorNetworkWindow window{123, 147};
  EXPECT_EQ(meteorNetworkTallyAddress(window, "PER", 2024),
            "/flux/plots/flux_PER_sol=123.00-147.00_year_2024_camera_tally.txt");
  EXPECT_EQ(meteorNetworkPlotAddress(window, "PER", 2024, false), "/flux/plots/flux_PER_sol=123.00-147.00_year_2024.png");
  EXPECT_EQ(meteorNetworkPlotAddress(window, "PER", 2024, true),
            "/flux/plots/flux_PER_sol=123.00-147.00_year_2024_full.png");
}

TEST(MeteorNetworkFilesTest, AvailabilityByYearAndFromOneDayBeforeTheWindowOpens) {
  // Set before any local time is made, so that the dates do not depend on the machine's zone.
  testing::ScopedTimeZone zone("Europe/Berlin");
  const MeteorShowerRecord& perseids = showerCoded("PER");
  const base::DateTime opens = meteorNetworkWindowStart({123, 147}, 2026);
  // The Sun reaches 123° in late July.
  EXPECT_EQ(opens.month(), 7);
  EXPECT_FALSE(opens.isUtc());
  const base::DateTime dayBefore = opens.add(base::Duration::days(-1));
  const base::DateTime inMay = base::DateTime::local(2026, 5, 1);

  EXPECT_FALSE(meteorNetworkAvailable(perseids, 2019, inMay));
  // 2019 is refused even when it is the current year: the first year offered is 2020, whatever the
  // date.
  EXPECT_FALSE(meteorNetworkAvailable(perseids, 2019, base::DateTime::local(2019, 12, 31)));
  EXPECT_TRUE(meteorNetworkAvailable(perseids, 2020, inMay));
  EXPECT_TRUE(meteorNetworkAvailable(perseids, 2025, inMay));
  EXPECT_FALSE(meteorNetworkAvailable(perseids, 2027, base::DateTime::local(2026, 12, 31)));
  EXPECT_FALSE(meteorNetworkAvailable(perseids, 2026, dayBefore.add(base::Duration::seconds(-1))));
  EXPECT_TRUE(meteorNetworkAvailable(perseids, 2026, dayBefore));
  // The same instant given in UTC must get the same answer as the local one.
  EXPECT_TRUE(meteorNetworkAvailable(perseids, 2026, dayBefore.toUtc()));

  MeteorShowerRecord other = perseids;
  other.code = "NTA";
  EXPECT_FALSE(meteorNetworkAvailable(other, 2024, inMay));
}

}  // namespace
}  // namespace orvane::planning
