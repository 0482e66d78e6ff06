/*
 * Checks when the input rows of the measure pages offer their chips and what a tap on a chip does.
 * The widgets are built directly under a localized parent, and an accessor returning null means
 * there is no such chip. Table loops cover the border values, while callbacks write to locals to
 * show whether a tap got through.
 */
#include "planning/measure/ui/measure_input_rows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/measure/ui/measure_sun_rows.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

struct RowsFixture {
  RowsFixture() {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&context, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
  }
  // Tests must create the fixture before the widgets on the stack: the widgets are then destroyed
  // first and the parent does not try to delete them.
  QWidget context;
};

TEST(MeasureInputRows, PinsChipOnlyForAPositiveDistance) {
  RowsFixture f;
  const struct {
    std::optional<double> pins;
    bool chip;
  } cases[] = {{std::nullopt, false}, {0.0, false}, {-5.0, false}, {120.0, true}};
  // Zero counts as no distance, so 0.0 and -5.0 give no chip; -1 in a failure message stands for
  // the missing value.
  for (const auto& c : cases) {
    MeasureDistanceField field("200", false, c.pins, {}, [](double) {}, &f.context);
    EXPECT_EQ(field.pinsChip() != nullptr, c.chip) << c.pins.value_or(-1);
  }
  std::optional<double> used;
  MeasureDistanceField field("200", true, 120.0, {}, [&](double d) { used = d; }, &f.context);
  field.pinsChip()->click();
  EXPECT_EQ(used, 120.0);
}

TEST(MeasureInputRows, PlanSunChipOnlyWhileTheSunIsUp) {
  RowsFixture f;
  const struct {
    std::optional<double> sun;
    bool chip;
  } cases[] = {{std::nullopt, false}, {0.0, false}, {-3.0, false}, {0.5, true}};
  // A sun exactly on the horizon, 0.0, gives no chip, while 0.5 does.
  for (const auto& c : cases) {
    MeasureSunElevationField field("", {}, c.sun, [] {}, &f.context);
    EXPECT_EQ(field.planSunChip() != nullptr, c.chip) << c.sun.value_or(-99);
  }
}

TEST(MeasureInputRows, BusyChipIgnoresTaps) {
  RowsFixture f;
  int taps = 0;
  MeasureChipButton busy({.label = "Aim", .onTap = [&] { ++taps; }, .busy = true}, &f.context);
  busy.click();
  EXPECT_EQ(taps, 0);
  ASSERT_NE(busy.spinner(), nullptr) << "a progress ring in place of the icon";
  EXPECT_EQ(busy.text(), "Aim");
  // No layout manages the chip, so it gets its size here before the ring's position is compared
  // with half its width.
  busy.resize(busy.sizeHint());
  f.context.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(busy.spinner()->isSpinning());
  EXPECT_LT(busy.spinner()->geometry().right(), busy.width() / 2) << "the ring stands before the label";
  if (QDir().mkpath(::orvane::common::testing::snapshotDir())) {
    busy.grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/busy_chip.png")));
  }
  MeasureChipButton idle({.label = "Aim", .onTap = [&] { ++taps; }}, &f.context);
  idle.click();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(idle.spinner(), nullptr);
}

TEST(MeasureInputRows, AimChipOnlyWithAnAimSource) {
  RowsFixture f;
  MeasureAngleField without("Angle to Top", "15", {}, {}, &f.context);
  EXPECT_EQ(without.aimChip(), nullptr);
  // An empty function means no aim source; a callback that does nothing is enough for the chip.
  MeasureAngleField with("Angle to Top", "15", {}, [] {}, &f.context);
  EXPECT_NE(with.aimChip(), nullptr);
}

TEST(MeasureInputRows, ChoiceTilesWarnOnlyOnTheFocalLength) {
  RowsFixture f;
  MeasureChoiceTiles tiles("Distance", "120 m", {}, "Focal length", "—", true, {}, &f.context);
  EXPECT_FALSE(tiles.distanceTile()->warning());
  EXPECT_TRUE(tiles.focalTile()->warning());
}

}  // namespace
}  // namespace orvane::planning
