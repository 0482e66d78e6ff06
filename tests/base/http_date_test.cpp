// HTTP "date" headers as UTC instants.
#include <gtest/gtest.h>

#include "base/http_date.h"

namespace orvane::base {
namespace {

// The expected values are UTC instants, so the result does not depend on the device zone. The last
// row also shows that a day of one digit is accepted.
TEST(HttpDate, ReadsTheHeaderForm) {
  EXPECT_EQ(parseHttpDate("Tue, 29 Dec 2026 08:10:57 GMT"), DateTime::utc(2026, 12, 29, 8, 10, 57));
  EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), DateTime::utc(1994, 11, 6, 8, 49, 37));
  EXPECT_EQ(parseHttpDate("x 1 Jan 2020 00:00:00 GMT"), DateTime::utc(2020, 1, 1));  // the weekday is not read
}

TEST(HttpDate, OtherFormsAreNone) {
  // Month names are case-sensitive, exactly one space separates the fields, and GMT is the one
  // zone name accepted here. Day 32 and hour 24 are refused, not carried over into the next month
  // or day.
  for (const char* header : {"", "Tue, 29 Dec 2026 08:10:57", "Tue, 29 Dec 2026 08:10:57 UTC",
                             "Tue,  29 Dec 2026 08:10:57 GMT", "Tue, 29 dec 2026 08:10:57 GMT",
                             "Tue, 29 Dez 2026 08:10:57 GMT", "Tue, 29 Dec 2026 08:10 GMT", "Tue, 29 Dec 2026 8:1:x GMT",
                             "Tue, 2x Dec 2026 08:10:57 GMT", "Tue, 32 Dec 2026 08:10:57 GMT",
                             "Tue, 29 Dec 2026 24:10:57 GMT", "Tuesday, 29-Dec-26 08:10:57 GMT"}) {
    EXPECT_EQ(parseHttpDate(header), std::nullopt) << header;
  }
  // An absent header gives no date, so callers can pass it on unchecked.
  EXPECT_EQ(parseHttpDate(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvane::base
