/*
 * Renders a GripBar onto a transparent image and reads single pixels to check its size, colour
 * strength and rounded corners.
 */
#include "common/widgets/sheets/grip_bar.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

TEST(GripBar, IsAFortyByFourBarInTheDimTextColourAtHalfOpacity) {
  GripBar grip;
  EXPECT_EQ(grip.size(), QSize(40, 4));
  QImage image(grip.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, which could otherwise cover the
  // transparent corners.
  grip.render(&image, {}, {}, QWidget::DrawChildren);
  const QColor middle = image.pixelColor(20, 2);
  const QColor dim = platform::ui::Theme::of(&grip).colors().dimText;
  EXPECT_NEAR(middle.alphaF(), 0.5 * dim.alphaF(), 0.02);
  EXPECT_LT(image.pixelColor(0, 0).alpha(), middle.alpha()) << "rounded corners";
}

}  // namespace
}  // namespace orvane::common
