// The small controls of the list pages: the distance with its bearing arrow
// and the kind filter chips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTransform>
#include <cmath>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/lists/chip_strip.h"
#include "common/widgets/lists/distance_bearing_label.h"
#include "common/widgets/lists/kind_filter_chips.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

// Draws a widget into a transparent picture, so that the alpha of each pixel tells how much ink is
// there, whatever the theme's colours are.
QImage rendered(QWidget& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it must be cleared before drawing.
  image.fill(Qt::transparent);
  view.render(&image, {}, {}, QWidget::DrawChildren);  // the ink alone, no background
  return image;
}

// The mean difference of the alpha of two pictures of one size, 0 to 255.
double alphaDifference(const QImage& a, const QImage& b) {
  // Both pictures must have the same size, since `b` is read at the coordinates of `a`, and
  // neither may be empty, as the sum is divided by the number of pixels.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
  }
  return sum / (a.width() * a.height());
}

// Several rounds, because handling one event, such as a show or a layout, can queue others.
void pumpEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(DistanceBearingLabel, TheArrowTurnsClockwiseByTheBearingAndIsLeftOutWithoutOne) {
  DistanceBearingLabel north("2.4 km", 0);
  north.show();
  pumpEvents();
  ASSERT_NE(north.arrow(), nullptr);
  // The arrow is square, so a quarter turn keeps the picture's size and the pixel comparison below
  // stays valid.
  EXPECT_EQ(north.arrow()->size(), QSize(14, 14));
  // right() is x + width - 1, so one more is taken off to get the gap of 3 px.
  EXPECT_EQ(north.arrow()->x() - north.text()->geometry().right() - 1, 3);
  const QImage up = rendered(*north.arrow());
  for (const double bearing : {90.0, 180.0, 270.0}) {
    DistanceBearingLabel label("2.4 km", bearing);
    label.show();
    pumpEvents();
    const QImage turned = rendered(*label.arrow());
    // Qt's y axis points down, so a positive angle turns the picture clockwise, as a compass
    // bearing does.
    const QImage expected = up.transformed(QTransform().rotate(bearing));
    // Up to 4 of 255 is allowed because smoothed edges differ between a drawn and a turned arrow.
    // The lower bound of 20 that follows rules out an arrow that did not turn at all.
    EXPECT_LT(alphaDifference(turned, expected), 4) << bearing << ": the northward arrow turned clockwise";
    EXPECT_GT(alphaDifference(turned, up), 20) << bearing << ": it does point elsewhere";
  }
  // A missing bearing is not the same as 0: due north still has its arrow.
  DistanceBearingLabel plain("2.4 km", std::nullopt);
  EXPECT_EQ(plain.arrow(), nullptr);
  EXPECT_EQ(plain.text()->text(), "2.4 km");
}

TEST(KindFilterChips, OneChipPerValueThenTheExtrasSixApartWithTheSelectedOneMarked) {
  int chosen = -1;
  int extraTaps = 0;
  // An extra is a finished chip with its own tap handler. It goes after the value chips in the
  // strip and is not counted in chips().
  auto* extra = new KindFilterChip({.label = "Has pictures", .count = 7}, [&] { ++extraTaps; });
  // The middle chip, index 1, is selected and has a dot. The last one has no count, so its count
  // text must be empty.
  KindFilterChips chips({{.label = "All", .count = 1234}, {.label = "Camera", .count = 3, .dotColor = QColor(Qt::red)},
                         {.label = "Model"}},
                        1, [&](int index) { chosen = index; }, {extra});
  chips.resize(420, chips.sizeHint().height());
  chips.show();
  pumpEvents();
  ASSERT_EQ(chips.chips().size(), 3u);
  const std::vector<QWidget*>& items = chips.strip()->items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items.back(), extra);
  for (std::size_t i = 1; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->x() - items[i - 1]->geometry().right() - 1, 6) << i;
  }
  EXPECT_FALSE(chips.chips()[0]->isSelected());
  EXPECT_TRUE(chips.chips()[1]->isSelected());
  EXPECT_EQ(chips.chips()[0]->countText(), QLocale().toString(1234)) << "grouped as in the locale";
  EXPECT_EQ(chips.chips()[2]->countText(), "");
  // Compared with a chip of the same label and count but no dot, so that the dot alone accounts
  // for the extra width.
  EXPECT_GT(chips.chips()[1]->sizeHint().width(),
            KindFilterChip({.label = "Camera", .count = 3}, {}).sizeHint().width())
      << "the dot takes room before the label";
  // The handler gets the position of the chip among the values, here 2.
  QTest::mouseClick(chips.chips()[2], Qt::LeftButton);
  EXPECT_EQ(chosen, 2);
  QTest::mouseClick(extra, Qt::LeftButton);
  EXPECT_EQ(extraTaps, 1);
  EXPECT_TRUE(chips.grab().save(testing::snapshotDir() + QStringLiteral("/kind_filter_chips.png")));
}

}  // namespace
}  // namespace orvane::common
