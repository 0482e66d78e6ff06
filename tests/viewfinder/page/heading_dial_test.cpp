/*
 * Takes one heading dial through a press, a drag and a release, and checks that a heading is
 * reported while dragging only when it differs from the last one, and once more on the lift.
 */
#include "viewfinder/page/ui/heading_dial.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(HeadingDialTest, TheNeedleFollowsThePointerAndTheLiftReportsTheLastHeading) {
  std::vector<double> changes;
  std::vector<double> ends;
  HeadingDial dial({.headingDeg = 0,
                    .onChanged = [&](double h) { changes.push_back(h); },
                    .onChangeEnd = [&](double h) { ends.push_back(h); }});
  dial.show();
  const QPoint centre(110, 110);
  QTest::mousePress(&dial, Qt::LeftButton, {}, centre + QPoint(0, -50));  // straight up: unchanged
  EXPECT_TRUE(changes.empty());
  QTest::mouseMove(&dial, centre + QPoint(50, 0));
  QTest::mouseMove(&dial, centre + QPoint(50, 0));  // the same again: nothing new
  QTest::mouseMove(&dial, centre + QPoint(-40, -40));
  ASSERT_EQ(changes.size(), 2u);
  // Headings run clockwise from straight up, and y grows downwards: (50, 0) from the centre is 90,
  // and (-40, -40), up and to the left, is 360 - 45 = 315.
  EXPECT_NEAR(changes[0], 90, 1e-9);
  EXPECT_NEAR(changes[1], 315, 1e-9);
  dial.grab().save("heading_dial_315.png");
  QTest::mouseRelease(&dial, Qt::LeftButton, {}, centre + QPoint(-40, -40));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 315, 1e-9);
  QTest::mouseMove(&dial, centre + QPoint(0, 50));  // not pressed: ignored
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace orvane::viewfinder
