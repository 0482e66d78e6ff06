/*
 * Splits a text of element sets into a map from catalogue number to the set's own three lines, and
 * checks that one bad set rejects the whole text.
 */
#include "aerospace/satellites/core/tle_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {
namespace {

const std::string kIss1 = "1 25544U 98067A   24123.45678901  .00016717  00000-0  30180-3 0  9993";
const std::string kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const std::string kCss1 = "1 48274U 21035A   24123.50000000  .00020000  00000-0  23000-3 0  9995";
const std::string kCss2 = "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000170000";

TEST(TleIndex, SetsAreKeptByCatalogueNumberAndALaterSetWins) {
  const std::string text = "ISS (ZARYA)\n" + kIss1 + "\n" + kIss2 + "\r\nCSS\n" + kCss1 + "\n" + kCss2 + "\nISS again\n" +
                           kIss1 + "\n" + kIss2 + "\n";
  const auto index = indexTleByCatalogNumber(text);
  // Three sets leave two entries, because the second ISS set replaces the first under 25544, name
  // line included.
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at(25544), "ISS again\n" + kIss1 + "\n" + kIss2);
  EXPECT_EQ(index.at(48274), "CSS\n" + kCss1 + "\n" + kCss2);
  EXPECT_TRUE(indexTleByCatalogNumber("").empty());
}

TEST(TleIndex, ACatalogueFieldThatIsNoIntegerFailsTheWholeText) {
  std::string broken = kCss1;
  // Characters 2 to 6 hold the catalogue number. The good ISS set before the broken one is not
  // returned either: the call throws.
  broken.replace(2, 5, "48A74");
  const std::string text = "ISS\n" + kIss1 + "\n" + kIss2 + "\nCSS\n" + broken + "\n" + kCss2 + "\n";
  EXPECT_THROW(indexTleByCatalogNumber(text), TleFormatError);
  EXPECT_THROW(indexTleByCatalogNumber("ISS\n" + kIss1 + "\n"), TleFormatError) << "a line 1 without its line 2";
}

}  // namespace
}  // namespace orvane::aerospace
