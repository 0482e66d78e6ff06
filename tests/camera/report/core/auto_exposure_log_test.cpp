/*
 * Checks the log that keeps automatic exposure messages and the section a report prints from it.
 * An entry goes in through add with a source, a text and a time, and comes out of joined as one
 * prefixed line, oldest first. The log holds 800 entries at most. writeAutoExposureSection appends
 * to the string it is given.
 */
#include "camera/report/core/auto_exposure_log.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::camera {
namespace {

const base::DateTime kAt = base::DateTime::fromMillisecondsSinceEpoch(1740852245123, /*isUtc=*/true);

TEST(AutoExposureLog, LinesCarryTheirSourceAndUtcTime) {
  AutoExposureLog log;
  log.add("transit", "ev +0.3", kAt);
  // The same instant given in local time must still print as 18:04:05.123Z, so the stamp is
  // converted to UTC.
  log.add("sharpcap", "gain 120", kAt.toLocal());
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(log.joined(),
            "[OrvaneAE][2025-03-01T18:04:05.123Z][transit] ev +0.3\n"
            "[OrvaneAE][2025-03-01T18:04:05.123Z][sharpcap] gain 120");
}

TEST(AutoExposureLog, AFullLogDropsItsOldestLine) {
  AutoExposureLog log;
  for (std::size_t i = 0; i < AutoExposureLog::kMaxLines; ++i) log.add("s", std::to_string(i), kAt);
  EXPECT_EQ(log.size(), 800u);
  EXPECT_TRUE(log.joined().starts_with("[OrvaneAE][2025-03-01T18:04:05.123Z][s] 0\n"));
  log.add("s", "800", kAt);
  EXPECT_EQ(log.size(), 800u);
  EXPECT_TRUE(log.joined().starts_with("[OrvaneAE][2025-03-01T18:04:05.123Z][s] 1\n"));
  EXPECT_TRUE(log.joined().ends_with("[s] 800"));
}

TEST(AutoExposureLog, TheSection) {
  AutoExposureLog log;
  std::string out;
  writeAutoExposureSection(out, log);
  EXPECT_EQ(out, "") << "an empty log writes nothing";
  log.add("transit", "first", kAt);
  // A break in the text does not make a second entry: the title counts 2 lines, and the
  // continuation gets the two-space indent but no prefix.
  log.add("transit", "second\nwith a break", kAt);
  writeAutoExposureSection(out, log);
  EXPECT_EQ(out,
            "\nautoExposure (2 lines, oldest first):\n"
            "  [OrvaneAE][2025-03-01T18:04:05.123Z][transit] first\n"
            "  [OrvaneAE][2025-03-01T18:04:05.123Z][transit] second\n"
            "  with a break\n");
}

}  // namespace
}  // namespace orvane::camera
