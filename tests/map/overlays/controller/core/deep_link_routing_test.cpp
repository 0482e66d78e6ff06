/*
 * Checks the pure decisions behind a deep link: which section a feature id opens, whether the link
 * names a file or a plan, whether it repeats the last one, and how far a focus distance may go.
 * The functions take plain values and the filter is handed its clock reading, so no map or event
 * loop is needed.
 */
#include "map/overlays/controller/core/deep_link_routing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::map {
namespace {

// Matching ignores case. A longer known id without a section beats a shorter one that has it:
// "astro.moon" gives 0, but "astro.rise_set.moon" gives nothing.
TEST(FeatureSectionIndexTest, LongestKnownPrefixDecides) {
  struct Case {
    const char* id;
    std::optional<int> section;
  };
  for (const Case c : {Case{"time", 1}, Case{"sky.deep.objects", 3}, Case{"weather.clouds", 4},
                       Case{"Weather.Clouds", 4}, Case{"expo", std::nullopt}, Case{"expo.ndfilter", std::nullopt},
                       Case{"astro.rise_set", std::nullopt}, Case{"astro.rise_set.moon", std::nullopt},
                       Case{"astro.moon", 0}, Case{"weather.tide", std::nullopt}, Case{"align", 2},
                       Case{"unknown.sky", std::nullopt}, Case{"", std::nullopt}, Case{"...", std::nullopt}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(featureSectionIndex(c.id), c.section);
  }
}

// Both questions are put to every link, so a file link must also yield no plan. The plan id is
// percent-decoded and ends before the fragment, a broken escape such as %zz stays as written, and
// an empty id counts as none.
TEST(DeepLinkRoutingTest, FileAndPlanLinks) {
  struct Case {
    const char* link;
    bool file;
    std::optional<std::string> sid;
  };
  for (const Case& c : {Case{"file:///home/u/spots.kml", true, std::nullopt},
                       Case{"content://downloads/42", true, std::nullopt},
                       Case{"/home/u/plan.RUV", true, std::nullopt},
                       Case{"https://example.org/track.gpx?dl=1", true, std::nullopt},
                       Case{"orvaneearth://plan?sid=abc123", false, "abc123"},
                       Case{"ORVANE://Plan?x=1&sid=a%20b#top", false, "a b"},
                       Case{"orvane://plan?sid=", false, std::nullopt},
                       Case{"orvane://plans?sid=abc", false, std::nullopt},
                       Case{"https://plan?sid=abc", false, std::nullopt},
                       Case{"orvane://plan?sid=%zz", false, "%zz"},
                       Case{"orvane://view?lat=46&lng=7", false, std::nullopt}}) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(isFileLink(c.link), c.file);
    EXPECT_EQ(planSidFromLink(c.link), c.sid);
  }
}

// The limit is exclusive: 3999 - 1000 = 2999 ms is still a repeat, 3000 ms is not.
TEST(DeepLinkRoutingTest, ARepeatWithinThreeSecondsIsDropped) {
  RepeatedLinkFilter filter;
  EXPECT_TRUE(filter.admit("orvane://view?z=3", 1000));
  EXPECT_FALSE(filter.admit("orvane://view?z=3", 3999));
  EXPECT_TRUE(filter.admit("orvane://view?z=3", 4000)) << "3 s after it was handled";
  EXPECT_TRUE(filter.admit("orvane://view?z=4", 4001));
  EXPECT_TRUE(filter.admit("orvane://view?z=3", 4002)) << "another link came between";
}

// Finite distances are held between 0.1 and 200000. Infinity passes through as a valid focus, and
// a value that is not a number becomes infinity.
TEST(DeepLinkRoutingTest, FocusDistanceLimits) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(clampLinkFocusDistance(5e6), 200000);
  EXPECT_EQ(clampLinkFocusDistance(0.01), 0.1);
  EXPECT_EQ(clampLinkFocusDistance(inf), inf);
  EXPECT_EQ(clampLinkFocusDistance(std::nan("")), inf);
}

}  // namespace
}  // namespace orvane::map
