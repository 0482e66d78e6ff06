/*
 * Checks which element set of a text is used for a given time: the latest one not after it, or the
 * earliest when they are all ahead. The sets share their orbit and differ in name and epoch, so
 * the returned name tells which was picked.
 */
#include "aerospace/satellites/core/element_set_pick.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

std::string set(const std::string& name, const std::string& epoch) {
  return name + "\n1 25544U 98067A   " + epoch + "  .00016717  00000-0  30170-3 0  9990\n" +
         "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
}

TEST(ElementSetPickTest, TheLatestEpochAtOrBeforeTheTimeOrElseTheEarliest) {
  // 2024 day 122.5 is 2024-05-01T12:00Z.
  const std::string text = set("C", "24125.00000000") + set("A", "24120.00000000") + set("B1", "24122.50000000") +
                           set("B2", "24122.50000000") + set("D", "24124.00000000");
  const base::DateTime noon = base::DateTime::utc(2024, 5, 1, 12);
  EXPECT_EQ(pickElementSetForTime(text, noon).name, "B1") << "at the time counts, the first of equals";
  // One second before noon both B sets lie ahead, which leaves A.
  EXPECT_EQ(pickElementSetForTime(text, noon.subtract(base::Duration::seconds(1))).name, "A");
  EXPECT_EQ(pickElementSetForTime(text, base::DateTime::utc(2024, 4, 1)).name, "A") << "all ahead: the earliest";
  // C stands first in the text but has the latest epoch, so text order does not decide. A local
  // time is compared as an instant.
  EXPECT_EQ(pickElementSetForTime(text, base::DateTime::utc(2024, 6, 1).toLocal()).name, "C");
  try {
    pickElementSetForTime(" \n\n", noon);
    ADD_FAILURE();
  } catch (const TleFormatError& error) {
    EXPECT_STREQ(error.what(), "No supplemental TLEs found");
  }
}

}  // namespace
}  // namespace orvane::aerospace
