#include "user_data/coordinates/core/shared_link_fields.h"

#include <gtest/gtest.h>

#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::user_data {
namespace {

TEST(SharedLinkFields, WebSharedLinks) {
  struct Case {
    SharedLinkParts link;
    bool shared;
  };
  const std::vector<Case> cases = {
      {{"https", "plans.example", "/o"}, true},
      {{"https", "plans.example", "/o/"}, true},
      {{"HTTPS", "WWW.PLANS.EXAMPLE", "/O/"}, true},
      {{"http", "plans.example", "/o/"}, false},
      {{"https", "plans.example", "/o/abc"}, false},
      {{"https", "other.example", "/o"}, false},
      {{"https", "evilplans.example", "/o"}, false},
      {{"https", "plans.example.evil", "/o"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isWebSharedLink(c.link, "plans.example"), c.shared) << c.link.scheme << "://" << c.link.host << c.link.path;
  }
  EXPECT_FALSE(isWebSharedLink({"https", "", "/o"}, ""));
}

TEST(SharedLinkFields, ParametersAndAliases) {
  EXPECT_EQ(splitLinkParameters("ca=1,2&&x&=3&sc=4=5"), (LinkParameters{{"ca", "1,2"}, {"sc", "4=5"}}));
  EXPECT_EQ(splitLinkParameters("a=1&a=2&b="), (LinkParameters{{"a", "2"}, {"b", ""}}));
  EXPECT_EQ(splitLinkParameters("a=%20x+y"), (LinkParameters{{"a", "%20x+y"}})) << "values stay as they stand";
  const LinkParameters parameters = {{"ca", "  "}, {"cam", " 47.1,8.2"}, {"camera", "1,1"}};
  EXPECT_EQ(firstNonBlankValue(parameters, {"ca", "cam", "camera"}), " 47.1,8.2");
  EXPECT_EQ(firstNonBlankValue(parameters, {"x", "ca"}), std::nullopt);
}

TEST(SharedLinkFields, PointsWithHeight) {
  const auto fallback = [](std::string_view text) -> std::optional<LinkPoint> {
    const auto point = parseCoordinatePoint(text);
    if (!point) return std::nullopt;
    return LinkPoint{point->latitude, point->longitude};
  };
  using Result = std::pair<std::optional<LinkPoint>, std::optional<double>>;
  EXPECT_EQ(readPointWithHeight(fallback, "47.1,8.2,35"), (Result{LinkPoint{47.1, 8.2}, 35.0}));
  EXPECT_EQ(readPointWithHeight(fallback, "47.1, 8.2"), (Result{LinkPoint{47.1, 8.2}, std::nullopt}));
  EXPECT_EQ(readPointWithHeight(fallback, "47.1,8.2,high,9"), (Result{LinkPoint{47.1, 8.2}, std::nullopt}));
  EXPECT_EQ(readPointWithHeight(fallback, "95,8"), (Result{}));
  EXPECT_EQ(readPointWithHeight(fallback, "47.1,east"), (Result{}));
  EXPECT_EQ(readPointWithHeight(fallback, std::nullopt), (Result{}));
  const auto plusCode = readPointWithHeight(fallback, "8FVC9G8F+6X");
  ASSERT_TRUE(plusCode.first);
  EXPECT_NEAR(plusCode.first->latitude, 47.3655625, 1e-9);
  EXPECT_EQ(plusCode.second, std::nullopt);
  EXPECT_EQ(readPointWithHeight(fallback, "nowhere"), (Result{}));
}

}  // namespace
}  // namespace orvane::user_data
