#include "viewfinder/overlays/ui/overlay_group_heading.h"

#include <gtest/gtest.h>

#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

TEST(OverlayGroupHeading, BoldSmallSecondaryTextWithItsSpacing) {
  OverlayGroupHeading heading("Celestial");
  const platform::ui::Theme& theme = platform::ui::Theme::of(&heading);
  EXPECT_EQ(heading.text(), "Celestial");
  EXPECT_EQ(heading.font().weight(), QFont::Bold);
  EXPECT_EQ(heading.font().pixelSize(), qRound(theme.textSize(0.85)));
  EXPECT_EQ(heading.palette().color(QPalette::WindowText), theme.colors().dimText);
  EXPECT_EQ(heading.contentsMargins(), QMargins(0, 16, 0, 4));
  EXPECT_TRUE(heading.alignment() & Qt::AlignLeft);
}

}  // namespace
}  // namespace orvane::viewfinder
