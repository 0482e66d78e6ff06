/*
 * Checks the four edge labels of each flight stick in the three stick modes: words at top and
 * bottom, arrows at the sides. A last step draws one stick with such labels and saves a picture of
 * it.
 */
#include "viewfinder/page/aerial_stick_labels.h"

#include <gtest/gtest.h>

#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "viewfinder/page/ui/flight_stick.h"

namespace orvane::viewfinder {
namespace {

TEST(AerialStickLabelsTest, TheClimbingStickSaysUpAndDownAndTheOtherForwardAndBack) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  const l10n::viviz::Messages messages(*english);
  struct Case {
    AerialStickMode mode;
    bool left;
    const char* top;
    const char* bottom;
  };
  // In mode 2 the left stick climbs, and in modes 1 and 3 the right one does, so those two modes
  // expect the same words.
  for (const Case& c : {Case{AerialStickMode::mode2, true, "Up", "Down"}, Case{AerialStickMode::mode2, false, "Fwd", "Back"},
                        Case{AerialStickMode::mode1, true, "Fwd", "Back"}, Case{AerialStickMode::mode1, false, "Up", "Down"},
                        Case{AerialStickMode::mode3, true, "Fwd", "Back"}, Case{AerialStickMode::mode3, false, "Up", "Down"}}) {
    const AerialStickLabels labels = aerialStickEdgeLabels(messages, c.mode, c.left);
    EXPECT_EQ(labels[0], (AerialStickLabel{AerialStickMarkKind::word, c.top})) << aerialStickModeName(c.mode) << c.left;
    EXPECT_EQ(labels[2], (AerialStickLabel{AerialStickMarkKind::word, c.bottom})) << aerialStickModeName(c.mode) << c.left;
    // Indexes 0 and 2 are top and bottom, 1 and 3 the sides. An arrow's text is an icon name, so
    // it must resolve to a glyph.
    for (const std::size_t side : {std::size_t{1}, std::size_t{3}}) {
      EXPECT_EQ(labels[side].kind, AerialStickMarkKind::arrow);
      EXPECT_TRUE(platform::ui::materialIconCodepoint(labels[side].text)) << labels[side].text;
    }
  }
  FlightStick stick({.labels = aerialStickEdgeLabels(messages, AerialStickMode::mode2, true)});
  stick.grab().save("flight_stick_mode2_left.png");
}

}  // namespace
}  // namespace orvane::viewfinder
