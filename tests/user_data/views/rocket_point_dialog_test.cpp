/*
 * Covers the dialog that describes one point of a rocket's flight: its time after launch, its
 * height and a note on estimated profiles. Time formatting is checked by itself first, and the
 * widgets are then built from plain field records. The last test runs the whole asynchronous path,
 * from showing the dialog to the caller going on after Close. Heights follow the shared display
 * settings, which the fixture puts back after each test.
 */
#include "user_data/views/rocket_point_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;

// Rounding comes before the split into hours, minutes and seconds. So 59.5 becomes 60 and gives
// 0:01:00, never 0:00:60, and 3599.5 carries through to 1:00:00. 3909 is 3600 + 5 × 60 + 9, hence
// 1:05:09. A negative time keeps its sign in front, and a value that is not a number reads as
// zero.
TEST(RocketElapsedTimeTest, RoundsToWholeSecondsAndWritesHoursUnpadded) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "0:00:00"}, Case{125, "0:02:05"}, Case{59.4, "0:00:59"}, Case{59.5, "0:01:00"},
                        Case{3599.5, "1:00:00"}, Case{3909, "1:05:09"}, Case{36000, "10:00:00"},
                        Case{-5, "-0:00:05"}, Case{std::nan(""), "0:00:00"}}) {
    EXPECT_EQ(formatElapsedAfterLaunch(c.seconds), c.text) << c.seconds;
  }
}

class RocketPointDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(480, 760);
    page = new QWidget;
    // Home page and context for the dialog. The values go in as parameters because captures of a
    // temporary coroutine lambda would not outlive its first suspension.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
  }
  // The settings are one shared instance, so the US units chosen in a test would otherwise leak
  // into later ones.
  void TearDown() override { common::DisplaySettings::instance().resetForTesting(); }

  platform::ui::Navigator navigator;
  QWidget* page = nullptr;
};

TEST_F(RocketPointDialogTest, ShowsTheTimeAfterLiftOffAndTheHeightInTheUserUnit) {
  const RocketPointFields fields{"Falcon 9 | Starlink", 125, 82.4, "estimated from mission type", false};
  // Lives on the stack although it has a parent: it is destroyed at the end of the test, before
  // the navigator could delete it as a child.
  RocketPointDialog dialog(fields, &navigator);
  EXPECT_EQ(dialog.titleText(), "Falcon 9 | Starlink");
  EXPECT_EQ(dialog.details()->timeText(), "Time: T+0:02:05");
  EXPECT_EQ(dialog.details()->heightText(), "Height: 82 km");
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  // 82.4 km is about 51.2 miles, shown as 51. The details are built anew after the switch, so this
  // says nothing about widgets that already exist.
  EXPECT_EQ(RocketPointDetails(fields, &navigator).heightText(), "Height: 51 mi");
}

TEST_F(RocketPointDialogTest, OnlyEstimatedProfilesCarryTheNote) {
  RocketPointFields fields{"Electron", 3909, 210, "Provisional Estimate", true};
  EXPECT_EQ(RocketPointDetails(fields, &navigator).noteText(),
            "Estimated flight profile, not observed flight data. Staging and impact times are unverified.");
  EXPECT_EQ(RocketPointDetails(fields, &navigator).timeText(), "Time: T+1:05:09");
  fields.provisional = false;
  fields.confidenceText = "imported — precise";
  RocketPointDetails observed(fields, &navigator);
  EXPECT_TRUE(observed.noteText().isEmpty());
  // Without a note the label is not created at all, rather than left empty in the layout.
  EXPECT_EQ(observed.findChild<QWidget*>("rocket_point_note"), nullptr);
}

TEST_F(RocketPointDialogTest, CloseEndsTheDialog) {
  // The coroutine writes to this by reference, so the test must not return before the dialog has
  // ended.
  bool closed = false;
  platform::runDetached([](QWidget* context, bool& done) -> QCoro::Task<> {
    co_await showRocketPointDialog(context, {"Vega C", 59.5, 12, "Numerical Estimate", true});
    done = true;
  }(page, closed));
  // The dialog appears as a descendant of the navigator, which is how the test gets hold of it
  // without a return value.
  ASSERT_TRUE(runLoopUntil([&] { return navigator.findChild<RocketPointDialog*>() != nullptr; }));
  auto* dialog = navigator.findChild<RocketPointDialog*>();
  EXPECT_EQ(dialog->details()->timeText(), "Time: T+0:01:00");
  auto* close = dialog->findChild<QPushButton*>("rocket_point_close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "Close");
  // The usual content shows whole, without a scroll bar, once laid out.
  auto* scroll = dialog->findChild<QScrollArea*>();
  EXPECT_TRUE(runLoopUntil([&] { return !scroll->verticalScrollBar()->isVisible(); }));
  dialog->grab().save("rocket_point_dialog.png");
  QTest::mouseClick(close, Qt::LeftButton);
  // The flag is set after the awaited call returns, so this proves that the caller resumes and not
  // merely that the dialog is hidden.
  EXPECT_TRUE(runLoopUntil([&] { return closed; }));
}

}  // namespace
}  // namespace orvane::user_data
