#include "common/settings/overlay_pinning_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/settings/display_settings.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

class OverlayPinningRulesTest : public testing::FreshSettingsTest {};

TEST_F(OverlayPinningRulesTest, GroupsHoldEveryOverlayOnceInListOrder) {
  std::set<std::string> seen;
  size_t count = 0;
  for (const OverlayGroup& group : overlayGroups()) {
    for (std::string_view id : group.overlayIds) {
      seen.insert(std::string(id));
      ++count;
    }
  }
  EXPECT_EQ(count, 35u);
  EXPECT_EQ(seen.size(), count);
  EXPECT_EQ(overlayGroups()[0].id, "composition");
  EXPECT_EQ(overlayGroups()[3].id, "manMade");
  EXPECT_EQ(overlayGroups()[3].overlayIds.back(), "rockets");
}

TEST_F(OverlayPinningRulesTest, PlainOverlaysExcludeFramesAndRealSizeSunMoon) {
  for (const auto& [id, plain] : {std::pair{"grid", true}, std::pair{"focalFrames", false},
                                  std::pair{"focalFrames_35", false}, std::pair{"aspectRatio_16_9", false},
                                  std::pair{"sunMoonRealSize", false}, std::pair{"sunMoon", true}}) {
    EXPECT_EQ(isPlainOverlay(id), plain) << id;
  }
}

TEST_F(OverlayPinningRulesTest, ViewBoundOverlaysNeedTheViewToOfferThem) {
  for (const char* id : {"starTrails", "scales", "allSatellites"}) {
    EXPECT_FALSE(overlayAllowedFor(id, {})) << id;
    EXPECT_TRUE(overlayAllowedFor(id, {id})) << id;
  }
  EXPECT_TRUE(overlayAllowedFor("stars", {}));
}

TEST_F(OverlayPinningRulesTest, ListFilterFollowsThePinnedSetOfTheMode) {
  DisplaySettings& settings = DisplaySettings::instance();
  settings.setOverlayPinned("sunMoonRealSize", true, /*inCameraView=*/true);
  settings.setOverlayPinned("starTrails", true, true);
  settings.setOverlayPinned("stars", true, /*inCameraView=*/false);
  settings.setOverlayPinned("focalFrames_50", true, true);

  struct Case {
    const char* id;
    std::set<std::string> hidden, available;
    bool arMode, listed;
  };
  const Case cases[] = {
      {"sunMoonRealSize", {}, {}, true, true},   // real size only in the AR view
      {"sunMoonRealSize", {}, {}, false, false},
      {"starTrails", {}, {}, true, false},       // pinned, but the view does not offer it
      {"starTrails", {}, {"starTrails"}, true, true},
      {"stars", {}, {}, false, true},            // compass set
      {"stars", {}, {}, true, false},            // not in the AR set
      {"stars", {"stars"}, {}, false, false},    // hidden
      {"focalFrames_50", {}, {}, true, false},   // a frame the view does not offer
      {"focalFrames_50", {}, {"focalFrames_50"}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pinnedOverlayListFilter(settings, c.id, c.hidden, c.available, c.arMode), c.listed)
        << c.id << " ar=" << c.arMode;
  }
}

}  // namespace
}  // namespace orvane::common
