/*
 * Checks the numbers that shape the date and time panel: how much of each part shows at a given
 * level, the inset below it, the grab bar's look and the header's title width. A higher level
 * means a more closed panel, from 0 with everything shown to 5 with nothing.
 */
#include "home/date_time/core/panel_reveal.h"

#include <gtest/gtest.h>

#include "home/date_time/core/grab_bar_look.h"

namespace orvane::home {
namespace {

TEST(PanelReveal, SectionsJoinAsThePanelOpens) {
  struct Case {
    double level;
    double sliderHide;
    PanelReveal reveal;
  };
  // Between 4 and 3 the position part comes in gradually: level 3.5 gives 0.5. Hiding the slider
  // takes its share from both the slider row and the gap before it, so 0.25 leaves 0.75. The cases
  // use halves and quarters, which a double holds exactly.
  for (const Case& c : {
           Case{4, 0, {.separator = 0, .timeRow = 1, .gapAfterTimeRow = 0, .position = 0, .gapBeforeSlider = 0, .sliderRow = 0}},
           Case{3.5, 0, {.separator = 0, .timeRow = 1, .gapAfterTimeRow = 0.5, .position = 0.5, .gapBeforeSlider = 0, .sliderRow = 0}},
           Case{2, 0, {.separator = 0, .timeRow = 1, .gapAfterTimeRow = 1, .position = 1, .gapBeforeSlider = 1, .sliderRow = 1}},
           Case{2, 1, {.separator = 0, .timeRow = 1, .gapAfterTimeRow = 1, .position = 1, .gapBeforeSlider = 0, .sliderRow = 0}},
           Case{0.5, 0.25, {.separator = 1, .timeRow = 1, .gapAfterTimeRow = 1, .position = 1, .gapBeforeSlider = 0.75, .sliderRow = 0.75}},
           Case{0, 1, {.separator = 1, .timeRow = 1, .gapAfterTimeRow = 1, .position = 1, .gapBeforeSlider = 0, .sliderRow = 0}},
           Case{5, 0, {.separator = 0, .timeRow = 0, .gapAfterTimeRow = 0, .position = 0, .gapBeforeSlider = 0, .sliderRow = 0}},
       }) {
    EXPECT_EQ(panelReveal(c.level, c.sliderHide), c.reveal) << c.level << " / " << c.sliderHide;
  }
}

TEST(PanelReveal, OnlyHarmonyOsWidensTheBottomInset) {
  EXPECT_EQ(panelBottomInset("debian", 34), 10);
  EXPECT_EQ(panelBottomInset("windows", 0), 10);
  EXPECT_EQ(panelBottomInset("ohos", 34), 34);
  // The system's inset counts only when it exceeds the usual 10, so 4 still gives 10.
  EXPECT_EQ(panelBottomInset("ohos", 4), 10);
}

TEST(GrabBarLook, GlowsOnlyWhileFoldedAndMoreWhilePressed) {
  struct Case {
    bool folded, pressed, dark;
    GrabBarLook look;
  };
  // An unfolded bar keeps the default look even while pressed. When folded, pressing strengthens
  // every glow value, while the palette changes only the glow's opacity.
  for (const Case& c : {
           Case{false, false, true, {}},
           Case{false, true, false, {}},
           Case{true, false, true, {.filled = false, .accentOpacity = 0.38, .glowBlur = 7, .glowSpread = 0.4, .glowOpacity = 0.16}},
           Case{true, true, true, {.filled = false, .accentOpacity = 0.70, .glowBlur = 10, .glowSpread = 1.2, .glowOpacity = 0.34}},
           Case{true, false, false, {.filled = false, .accentOpacity = 0.38, .glowBlur = 7, .glowSpread = 0.4, .glowOpacity = 0.12}},
           Case{true, true, false, {.filled = false, .accentOpacity = 0.70, .glowBlur = 10, .glowSpread = 1.2, .glowOpacity = 0.28}},
       }) {
    EXPECT_EQ(grabBarLook(c.folded, c.pressed, c.dark), c.look) << c.folded << c.pressed << c.dark;
  }
}

TEST(GrabBarLook, FoldedFromHalfwayOnAndTitlesNeedRoom) {
  // Either value is enough to fold the panel: the first from 1.5 on, the second from 0.5 on.
  EXPECT_FALSE(panelFolded(1.49, 0.49));
  EXPECT_TRUE(panelFolded(1.5, 0));
  EXPECT_TRUE(panelFolded(0, 0.5));
  // The title gets the width less 28, and never less than zero: 100 gives 72, and 10 gives 0
  // instead of -18.
  EXPECT_EQ(titledHeaderTitleWidth(100), 72);
  EXPECT_EQ(titledHeaderTitleWidth(28), 0);
  EXPECT_EQ(titledHeaderTitleWidth(10), 0);
}

}  // namespace
}  // namespace orvane::home
