/*
 * Lays out a label and an optional trailing control in a real, shown widget and reads back their
 * geometry, then renders letter badges to PNG and samples single pixels. The layout cases all use
 * a row 40 pixels high, so their expected rectangles differ only through width, text direction and
 * the presence of the control. Geometry is read after the event loop has run, since Qt may deliver
 * layout work as posted events.
 */
#include "map/pins/ui/label_trailing_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "map/pins/ui/letter_badge.h"

namespace orvane::map {
namespace {

// A child with a fixed preferred size.
class Box : public QWidget {
 public:
  explicit Box(QSize hint) : hint_(hint) {}
  QSize sizeHint() const override { return hint_; }

 private:
  QSize hint_;
};

// In 200 pixels the control takes 160 to 200 and a gap of 6 stays free, so the label gets 200 - 40
// - 6 = 154, not its hint of 80. At width 44 the label's share would be -2 and is held at 0.
TEST(LabelTrailingLayout, PlacesTheControlAtTheEndAndTheLabelInWhatIsLeft) {
  struct Case {
    const char* name;
    Qt::LayoutDirection direction;
    int width;
    bool withTrailing;
    QRect label;
    QRect trailing;
  };
  const std::vector<Case> cases{
      {"left to right", Qt::LeftToRight, 200, true, QRect(0, 10, 154, 20), QRect(160, 0, 40, 40)},
      {"right to left", Qt::RightToLeft, 200, true, QRect(46, 10, 154, 20), QRect(0, 0, 40, 40)},
      {"no trailing control", Qt::LeftToRight, 200, false, QRect(0, 10, 200, 20), QRect()},
      {"narrower than the control and the gap", Qt::LeftToRight, 44, true, QRect(0, 10, 0, 20),
       QRect(4, 0, 40, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = new Box(QSize(80, 20));
    auto* trailing = c.withTrailing ? new Box(QSize(40, 40)) : nullptr;
    LabelTrailingLayout row(label, trailing);
    row.setLayoutDirection(c.direction);
    row.resize(c.width, 40);
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(label->geometry(), c.label);
    if (trailing) {
      EXPECT_EQ(trailing->geometry(), c.trailing);
    }
  }
}

TEST(LabelTrailingLayout, FollowsAChangeOfTextDirection) {
  auto* label = new Box(QSize(80, 20));
  auto* trailing = new Box(QSize(40, 40));
  LabelTrailingLayout row(label, trailing);
  row.resize(200, 40);
  row.show();
  QApplication::processEvents();
  EXPECT_EQ(trailing->x(), 160);
  row.setLayoutDirection(Qt::RightToLeft);
  QApplication::processEvents();
  EXPECT_EQ(trailing->x(), 0);
  EXPECT_EQ(label->x(), 46);
}

// Sample points are given in units of a 38-unit badge and scaled by the ratio; at 2.5 the disc
// sample (9, 19) becomes pixel (22, 47) after truncation.
TEST(LetterBadge, IsASquareOfTheRatioWithDiscRingAndShadow) {
  for (const auto& [ratio, pixels] : std::vector<std::pair<double, int>>{{1, 38}, {2, 76}, {2.5, 95}, {3, 114}}) {
    const auto png = renderLetterBadge(QColor(0xFF00897B), "S", ratio);
    ASSERT_TRUE(png) << ratio;
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*png), "PNG"));
    EXPECT_EQ(image.width(), pixels);
    EXPECT_EQ(image.height(), pixels);
    if (ratio == 3) image.save("letter_badge_s.png");
    // Inside the disc beside the letter: the badge colour.
    const QColor disc = image.pixelColor(static_cast<int>(9 * ratio), static_cast<int>(19 * ratio));
    EXPECT_EQ(disc.rgb(), QColor(0xFF00897B).rgb()) << ratio;
    // On the ring: close to white.
    const QColor ring = image.pixelColor(static_cast<int>(19 * ratio), static_cast<int>(4 * ratio + ratio / 2));
    EXPECT_GT(ring.green(), 200) << ratio;
    // Below the disc only the blurred shadow: dark and partly transparent.
    const QColor shadow = image.pixelColor(static_cast<int>(19 * ratio), static_cast<int>(36 * ratio));
    EXPECT_GT(shadow.alpha(), 0);
    // 0.22 * 255 is 56.1, so an alpha of 56 is the largest that passes.
    EXPECT_LT(shadow.alpha(), 0.22 * 255);
  }
}

}  // namespace
}  // namespace orvane::map
