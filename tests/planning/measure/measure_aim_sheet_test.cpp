/*
 * Drives the aiming sheet with a fake view direction and checks what it samples, shows and hands
 * back. The fake stores a new direction and calls the listener the sheet registered; the sheet
 * adds a sample and updates its reading, and the use button passes that reading to a callback.
 * Further tests cover a sheet without a source, its title, and opening it when no source hook is
 * set.
 */
#include "planning/measure/ui/measure_aim_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <limits>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// A view direction the test moves, counting its releases.
struct FakeAim {
  // The source's functions capture this object by address, so a FakeAim has to outlive the sheet
  // that uses it.
  double elevation = 10;
  double heading = 90;
  std::function<void()> moved;
  int releases = 0;

  AimSource source() {
    return {.elevation = [this] { return elevation; },
            .heading = [this] { return heading; },
            .listenToElevation =
                [this](std::function<void()> listener) {
                  moved = std::move(listener);
                  return platform::ListenerHandle();
                },
            .release = [this] { ++releases; }};
  }
  // Both values are stored before the listener runs, because it takes no arguments and the
  // direction can only be read back through the source. A listener must have been registered by
  // then, as calling an empty std::function throws.
  void move(double e, double h) {
    elevation = e;
    heading = h;
    moved();
  }
};

struct SheetFixture {
  explicit SheetFixture(std::optional<AimSource> source) {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // The window is the sheet's parent and deletes it, so the fixture holds a plain pointer and
    // never deletes the sheet itself.
    sheet = new MeasureAimSheet(std::move(source), std::nullopt, [this](const AimReading& r) { used = r; }, &window);
    sheet->resize(420, 360);
    window.resize(420, 360);
    window.show();
    QCoreApplication::processEvents();
  }
  void snapshot(const char* name) {
    QCoreApplication::processEvents();
    const QString dir = ::orvane::common::testing::snapshotDir();
    // Pictures are a by-product: if the directory cannot be made, the snapshot is skipped and the
    // test goes on.
    if (QDir().mkpath(dir)) sheet->grab().save(dir + "/" + name + ".png");
  }
  QWidget window;
  MeasureAimSheet* sheet = nullptr;
  std::optional<AimReading> used;
};

TEST(MeasureAimSheet, SamplesTheViewUntilSteady) {
  FakeAim aim;
  {
    // The inner scope destroys the window and its sheet before the release count is checked.
    SheetFixture f(aim.source());
    // The first sample is taken at once; two samples are never steady.
    ASSERT_TRUE(f.sheet->reading());
    // A reading can be used before it is steady; one sample is enough.
    f.sheet->useButton()->click();
    EXPECT_TRUE(f.used);
    aim.move(10.2, 100);
    EXPECT_FALSE(f.sheet->reading()->steady());
    aim.move(10.3, 95);
    EXPECT_TRUE(f.sheet->reading()->steady());
    // The mean of 10, 10.2 and 10.3; the headings 90, 100 and 95 likewise give 95.
    EXPECT_NEAR(f.sheet->reading()->elevation, 30.5 / 3, 1e-9);
    EXPECT_NEAR(f.sheet->reading()->bearing, 95, 0.1);
    // A non-finite elevation is no sample.
    aim.move(std::numeric_limits<double>::quiet_NaN(), 0);
    // The heading of 0 that came with it is dropped too, which keeps both lists the same length.
    EXPECT_EQ(f.sheet->samples().elevations().size(), 3u);
    EXPECT_EQ(f.sheet->samples().headings().size(), 3u);
    f.snapshot("aim_sheet_normal");
    aim.move(14, 95);
    EXPECT_FALSE(f.sheet->reading()->steady());
    f.snapshot("aim_sheet_unsteady");
  }
  // Closing the sheet releases the source.
  EXPECT_EQ(aim.releases, 1);
}

TEST(MeasureAimSheet, WithoutASourceThereIsNothingToUse) {
  SheetFixture f(std::nullopt);
  EXPECT_FALSE(f.sheet->reading());
  EXPECT_FALSE(f.sheet->useButton()->isEnabled());
  f.snapshot("aim_sheet_empty");
}

TEST(MeasureAimSheet, TheTitleIsTheGivenOneOrPointAtTheTop) {
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  for (const auto& [given, shown] : {std::pair<std::optional<QString>, QString>{std::nullopt, "Point at the Top"},
                                     {QString("Aim at the summit"), "Aim at the summit"}}) {
    // Declared after the window, so it is destroyed first and leaves its parent's list of
    // children; the window would otherwise delete an object on the stack.
    const MeasureAimSheet sheet(std::nullopt, given, [](const AimReading&) {}, &window);
    const auto* title = sheet.findChild<QLabel*>("aimTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), shown);
    EXPECT_TRUE(title->font().bold());
  }
}

TEST(MeasureAimSheet, OpeningWithoutAHookAnswersNone) {
  // The hook is shared by the whole process and stays null after this test.
  measureAimSourceHook() = nullptr;
  QWidget context;
  auto task = openMeasureAimSheet(&context, std::nullopt);
  EXPECT_TRUE(task.isReady());
}

}  // namespace
}  // namespace orvane::planning
