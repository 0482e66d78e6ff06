/*
 * Constructs toolbar buttons with different option sets and checks what they report and what they
 * paint. The first test reads colour, size and accessible name straight from the button. The
 * second grabs three shown buttons as images and measures how many rows they fill, since the arrow
 * style can be seen in the pixels alone.
 */
#include "home/rail/toolbar_rail_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>

#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::Theme;

TEST(ToolbarRailButtonTest, TheIconColourFollowsSelectionPlacementAndStatus) {
  const platform::ui::ThemeColors& colours = Theme::application().colors();
  const QColor alert(0xFF, 0x45, 0x3A);
  struct Case {
    const char* name;
    ToolbarIconOptions options;
    QColor colour;
  };
  // The last row sets two options that both pick a colour: the status colour wins over the accent
  // colour that selection gives by itself.
  const Case cases[] = {
      {"plain", {}, colours.text},
      {"selected without an accent colour", {.selectedLook = true}, colours.accent},
      {"placed", {.placed = true}, colours.accent},
      {"with a status colour", {.statusColour = alert}, alert},
      {"selected with a status colour", {.statusColour = alert, .selectedLook = true}, alert},
  };
  for (const Case& c : cases) {
    ToolbarRailButton button("layers_outlined", "Layers", {}, c.options);
    EXPECT_EQ(button.iconColour(), c.colour) << c.name;
    EXPECT_EQ(button.size(), QSize(42, 42)) << c.name;
    EXPECT_EQ(button.accessibleName(), "Layers") << c.name;
  }
}

// The rows of a grab that hold any pixel unlike the top-left one.
std::pair<int, int> inkedRows(const QImage& image) {
  // Both stay -1 when the whole image has one colour, which the ASSERT_GE checks in the caller
  // turn into a failure.
  int first = -1;
  int last = -1;
  // Assumes the icon never reaches the top-left corner; an inked corner would make the ground rows
  // count as ink.
  const QRgb ground = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != ground) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST(ToolbarRailButtonTest, TheArrowStyleDrawsASmallerIconOverAnArrow) {
  QWidget window;
  window.setStyleSheet("background: #121626");
  auto* plain = new ToolbarRailButton("photo_camera_outlined", "Camera", {}, {}, &window);
  auto* arrowed = new ToolbarRailButton("photo_camera_outlined", "Camera", {}, {.arrowStyle = true}, &window);
  // Differs from the second button by arrowUp alone, so unequal grabs at the end come from the
  // arrow's direction.
  auto* up = new ToolbarRailButton("photo_camera_outlined", "Camera", {}, {.arrowStyle = true, .arrowUp = true}, &window);
  arrowed->move(42, 0);
  up->move(84, 0);
  window.resize(126, 42);
  window.show();
  const QImage plainImage = plain->grab().toImage();
  const QImage arrowImage = arrowed->grab().toImage();
  const QImage upImage = up->grab().toImage();
  if (const char* folder = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    window.grab().save(QString::fromUtf8(folder) + "/rail_icon_buttons.png");
  }
  const auto [plainTop, plainBottom] = inkedRows(plainImage);
  const auto [arrowTop, arrowBottom] = inkedRows(arrowImage);
  ASSERT_GE(plainTop, 0);
  ASSERT_GE(arrowTop, 0);
  // Icon and arrow together (26 px) reach further than the 20 px icon alone.
  EXPECT_GT(arrowBottom - arrowTop, plainBottom - plainTop);
  EXPECT_NE(arrowImage, upImage) << "the arrow turns up";
}

}  // namespace
}  // namespace orvane::home
