/*
 * Builds pin badges and a pin button, checks their sizes, colour state and click action, and saves
 * a picture of the window that no check reads.
 */
#include "map/pins/ui/pin_badge.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

#include "common/widgets/view_test_support.h"

namespace orvane::map {
namespace {

using common::HomeMapPinKind;

TEST(PinBadge, ItsSizeFollowsTheGlyph) {
  // No parent is passed, so the unique_ptr is the owner; in the next test the window deletes its
  // children.
  std::unique_ptr<PinBadge> badge(buildPinBadge(HomeMapPinKind::camera, QColor(Qt::red), 26));
  EXPECT_DOUBLE_EQ(badge->glyphSize(), 17);
  // The glyph 17 over an arrow box of 9 (9/14 of the 14 arrow).
  EXPECT_EQ(badge->sizeHint(), QSize(17, 26));
  EXPECT_FALSE(badge->highlight());
}

TEST(PinBadge, TheIconButtonIsExactlyItsSizeAndRunsItsAction) {
  // Declared before the window, so it outlives the button whose action holds a reference to it.
  int clicks = 0;
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  QToolButton* camera = buildPinIconButton(HomeMapPinKind::camera, "Camera pin", [&] { ++clicks; }, 40, &window);
  row->addWidget(camera);
  row->addWidget(buildPinBadge(HomeMapPinKind::scene, QColor(236, 54, 96), 40, true, &window));
  row->addWidget(buildPinBadge(HomeMapPinKind::camera, std::nullopt, 40, false, &window));
  window.show();
  EXPECT_EQ(camera->size(), QSize(40, 40));
  EXPECT_EQ(camera->toolTip(), "Camera pin");
  QTest::mouseClick(camera, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  const auto* badge = camera->findChild<PinBadge*>();
  ASSERT_NE(badge, nullptr);
  EXPECT_NEAR(badge->glyphSize(), 23.2, 1e-9);
  EXPECT_FALSE(badge->colour());
  window.grab().save(common::testing::snapshotDir() + "/pin_badges.png");
}

}  // namespace
}  // namespace orvane::map
