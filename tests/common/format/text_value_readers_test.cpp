#include "common/format/core/text_value_readers.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(TextValueReaders, HtmlBecomesOneLineOfText) {
  EXPECT_EQ(htmlToPlainText("<b>Tide</b>&nbsp;&amp;<br/>\n  level"), "Tide & level");
  EXPECT_EQ(htmlToPlainText("<td class=\"x\">  12 &lt; 13 </td>"), " 12 &lt; 13 ");  // other entities stay
  EXPECT_EQ(htmlToPlainText("a < b"), "a < b");  // no closing bracket: no tag
  EXPECT_EQ(htmlToPlainText(""), "");
}

TEST(TextValueReaders, FiniteNumbersAndAngles) {
  EXPECT_EQ(parseFiniteNumber(" 12.5 "), 12.5);
  EXPECT_EQ(parseFiniteNumber("Infinity"), std::nullopt);
  EXPECT_EQ(parseFiniteNumber("NaN"), std::nullopt);
  EXPECT_EQ(parseFiniteNumber("12a"), std::nullopt);
  EXPECT_EQ(parseFiniteNumber(std::nullopt), std::nullopt);

  EXPECT_EQ(normalizedAngleOrNone(-30.0), 330.0);
  EXPECT_EQ(normalizedAngleOrNone(720.0), 0.0);
  EXPECT_EQ(normalizedAngleOrNone(359.5), 359.5);
  EXPECT_EQ(normalizedAngleOrNone(-1e-20), 0.0);
  EXPECT_EQ(normalizedAngleOrNone(std::nullopt), std::nullopt);
}

TEST(TextValueReaders, NumberListsHaveExactlyTheCount) {
  using List = std::vector<std::optional<double>>;
  EXPECT_EQ(parseNumberList("1,,3", 3), (List{1.0, std::nullopt, 3.0}));
  EXPECT_EQ(parseNumberList("1", 3), (List{1.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(parseNumberList("1,2,3,4", 2), (List{1.0, 2.0}));
  EXPECT_EQ(parseNumberList(std::nullopt, 2), (List{std::nullopt, std::nullopt}));
}

TEST(TextValueReaders, SignedMarkerValues) {
  EXPECT_EQ(parseSignedMarkerValue("+2500"), (SignedMarkerValue{2.5, false}));
  EXPECT_EQ(parseSignedMarkerValue("2500"), (SignedMarkerValue{2.5, true}));
  EXPECT_EQ(parseSignedMarkerValue(" + 300 "), (SignedMarkerValue{0.3, false}));
  EXPECT_EQ(parseSignedMarkerValue("+"), std::nullopt);
  EXPECT_EQ(parseSignedMarkerValue("   "), std::nullopt);
  EXPECT_EQ(parseSignedMarkerValue("+x"), std::nullopt);
  EXPECT_EQ(parseSignedMarkerValue(std::nullopt), std::nullopt);
}

TEST(TextValueReaders, LinkLatitudeAndLongitude) {
  EXPECT_EQ(parseLinkLatLng({{"lat", "45"}, {"long", "7"}}), (LinkLatLng{45, 7}));
  EXPECT_EQ(parseLinkLatLng({{"lat", "45"}, {"lon", " "}, {"lng", "8"}}), (LinkLatLng{45, 8}));
  EXPECT_EQ(parseLinkLatLng({{"lat", "90"}, {"lon", "-180"}}), (LinkLatLng{90, -180}));
  EXPECT_EQ(parseLinkLatLng({{"lat", "91"}, {"lon", "0"}}), std::nullopt);
  EXPECT_EQ(parseLinkLatLng({{"lat", "0"}, {"lon", "-181"}}), std::nullopt);
  EXPECT_EQ(parseLinkLatLng({{"lat", "0"}}), std::nullopt);
  EXPECT_EQ(linkParameter({{"a", " x "}}, {"b", "a"}), " x ");
}

TEST(TextValueReaders, LinkPositionsAreEqualAsNumbers) {
  EXPECT_EQ((LinkLatLng{0.0, 7}), (LinkLatLng{-0.0, 7})) << "0.0 and -0.0 are the same latitude";
  EXPECT_EQ((LinkLatLng{45, -0.0}), (LinkLatLng{45, 0.0}));
  EXPECT_NE((LinkLatLng{45, 7}), (LinkLatLng{45, 7.000001}));
  EXPECT_NE((LinkLatLng{45, 7}), (LinkLatLng{7, 45}));
}

TEST(TextValueReaders, RemoteStamps) {
  EXPECT_TRUE(remoteStampIsNewer(1000, 1000.0));
  EXPECT_TRUE(remoteStampIsNewer(1000, 1001.0));
  EXPECT_FALSE(remoteStampIsNewer(1000, 999.0));
  EXPECT_FALSE(remoteStampIsNewer(1000, std::nullopt));
  EXPECT_TRUE(remoteStampIsNewer(0, std::nullopt));
}

}  // namespace
}  // namespace orvane::common
