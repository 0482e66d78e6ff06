// The degree tape and distance dial controls under a pointer drag.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include <cmath>
#include <vector>

#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "viewfinder/painter/ui/degree_tape_control.h"
#include "viewfinder/painter/ui/distance_dial_control.h"

namespace orvane::viewfinder {
namespace {

using common::testing::moveTo;
using common::testing::press;
using common::testing::release;

TEST(DegreeTapeControl, ADragMovesTheValueAgainstTheFingerInSnappedSteps) {
  std::vector<double> reported;
  DegreeTapeControl tape({.scale = {.centre = 100, .first = 0, .last = 360, .pixelsPerDegree = 4, .majorStep = 10,
                                    .labelStep = 30},
                          .snapStep = 1,
                          .onChanged = [&](double value) { reported.push_back(value); }});
  tape.resize(320, 64);
  EXPECT_EQ(tape.valueText(), QStringLiteral("100°"));
  press(&tape, {160, 40});
  moveTo(&tape, {161, 40});  // a quarter degree: snapped back to 100, nothing reported
  moveTo(&tape, {200, 40});  // 10° to the right: the tape follows, the value falls
  moveTo(&tape, {201, 41});  // 9.75° snaps to the same value: reported once
  moveTo(&tape, {120, 40});
  release(&tape, {120, 40});
  EXPECT_EQ(reported, (std::vector<double>{90, 110}));
  EXPECT_EQ(tape.value(), 110);
  EXPECT_EQ(tape.valueText(), QStringLiteral("110°"));
  // The value stays on the tape.
  press(&tape, {0, 40});
  moveTo(&tape, {320 * 2, 40});
  EXPECT_EQ(tape.value(), 0);
  tape.setValue(137.4);
  EXPECT_EQ(tape.valueText(), QStringLiteral("137°"));
  // Pictured over a dark scene, as the viewfinder shows it.
  QWidget scene;
  QPalette dark = scene.palette();
  dark.setColor(QPalette::Window, QColor(0x1b, 0x22, 0x2c));
  scene.setPalette(dark);
  scene.setAutoFillBackground(true);
  scene.resize(320, 64);
  tape.setParent(&scene);
  EXPECT_TRUE(scene.grab().save(common::testing::snapshotDir() + "/viewfinder_degree_tape_control.png"));
  tape.setParent(nullptr);
}

TEST(DistanceDialControl, AVerticalDragScalesTheDistanceAndSnapsToPresets) {
  common::DisplaySettings::instance().resetForTesting();
  std::vector<double> reported;
  DistanceDialControl dial(1000, [&](double metres) { reported.push_back(metres); });
  dial.resize(56, 240);
  press(&dial, {28, 200});
  moveTo(&dial, {28, 197});  // 3 px: still within 6 px of 1000 m
  moveTo(&dial, {28, 114});  // up 86 px: × e
  moveTo(&dial, {28, 200 - 86 * std::log(2.0) - 2});  // 2 px past 2000 m: snapped
  release(&dial, {28, 120});
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NEAR(reported[0], 1000 * std::exp(1.0), 1e-6);
  EXPECT_DOUBLE_EQ(reported[1], 2000);
  EXPECT_TRUE(dial.grab().save(common::testing::snapshotDir() + "/viewfinder_distance_dial_control.png"));

  // With US units the presets are in feet: 1000 ft is 304.8 m.
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  dial.setMetres(300);
  reported.clear();
  press(&dial, {28, 100});
  moveTo(&dial, {28, 99});
  EXPECT_EQ(reported, (std::vector<double>{1000 * 0.3048}));
  common::DisplaySettings::instance().resetForTesting();
}

}  // namespace
}  // namespace orvane::viewfinder
