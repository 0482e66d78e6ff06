/*
 * Drives the timelapse tab through its widgets: a day is opened in a window, a tile is tapped, a
 * control in the sheet is clicked, and then the tab's state, the tile texts or the stored
 * preferences are checked. A tap or click can set off animations, microtasks and Qt events, so
 * settle() has to run before results are read; tap() does that itself, a direct click() does not.
 * Preferences meant to be restored must be written before open(). The last two tests build the
 * angle controls on their own, without a tab.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/ephemeris/timelapse/ui/timelapse_sheet_controls.h"
#include "planning/ephemeris/timelapse/ui/timelapse_sheets.h"
#include "planning/ephemeris/timelapse/ui/timelapse_tab_body.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// The tab over a computed day in Zurich, in a window with a navigator so
// that its sheets open as they do in the app.
class TimelapseTabViewTest : public ::testing::Test {
 protected:
  // The search services are global, like the settings and preferences. The Moon crossing search
  // answers -1.0 whatever it is asked, while the sky colours come from the real colour function.
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    platform::Preferences::instance().clear();
    common::setTimelapseSearchServices(
        {.moonAltitudeCrossing = [](int, int, int, bool, double, double, double, double) { return -1.0; },
         .skyColorForSunAltitude = [](double a) { return common::ArgbColor{common::skyColorForSunAltitude(a)}; }});
  }
  // The order matters: routes are popped while their navigator still exists, the window goes next,
  // and the services are emptied only after the widgets that might call them are gone. The null
  // check covers a test that never called open().
  void TearDown() override {
    while (navigator && navigator->canPop()) navigator->pop();
    settle();
    window.reset();
    settle();
    common::setTimelapseSearchServices({});
    platform::Preferences::instance().clear();
  }

  // Computes the timeline first, because the tab's input callback hands out a pointer to it. The
  // messages are attached to the window before the tab is built, so that its texts can be looked
  // up.
  void open(const DateTime& planning, double latitude, double longitude) {
    timeline = std::make_unique<common::SunEventTimeline>(planning, latitude, longitude);
    orvane::testing::runTask(common::recomputeSunEventTimeline(*timeline, false));
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The window is the Qt parent and deletes the navigator. The member is a plain pointer and
    // must not be used once the window has been reset.
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 800);
    window->show();
    auto* page = new QWidget;
    // Planning time and place are captured by value, since the callback outlives this call. The
    // timeline is reached through the fixture each time the tab asks for its inputs.
    body = new TimelapseTabBody(page, [this, planning, latitude, longitude] {
      return TimelapsePlanningInputs{planning, latitude, longitude, timeline.get()};
    });
    body->resize(420, 120);
    // The push is started without waiting for its result, and settle() then brings the page into
    // place.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
  }

  // One round is not enough, because each stage can create work for another: an animation that
  // ends may queue a microtask, and that may post an event. Four rounds let such chains run out.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Outside a running event loop, processEvents() does not deliver deferred deletions, so they
      // are sent explicitly. Otherwise closed sheets could linger and still be found by name.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Only the saving is checked; the image is not compared with a reference.
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // "Title: value" and the hint of a tile.
  const EphemerisTile* tileOf(const char* key) {
    // The returned pointer refers to a tile inside a live view, so it should be looked up again
    // after anything that may rebuild the tiles. An unknown key gives null.
    for (EphemerisTileView* view : body->tiles()->tileViews()) {
      if (view->tile().key == key) return &view->tile();
    }
    return nullptr;
  }
  QString tileText(const char* key) {
    const EphemerisTile* tile = tileOf(key);
    // A missing tile gives an empty string, so a text check fails instead of dereferencing null.
    return tile ? tile->title + ": " + tile->value + " / " + tile->hint : QString();
  }
  void tap(const char* key) {
    const EphemerisTile* tile = tileOf(key);
    ASSERT_NE(tile, nullptr) << key;
    // The action is copied out of the tile before it runs, because it may rebuild the tiles and
    // destroy the one that holds it. The assertion above leaves only this helper, not the calling
    // test.
    std::function<void()> action = tile->tap;
    action();
    settle();
  }
  template <typename T = QWidget>
  T* topSheetChild(const char* name) {
    return window->findChild<T*>(name);
  }

  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
  // Animations advance when settle() moves this clock, so the tests do not wait for real time.
  platform::ui::ManualAnimationClock clock;
  // Declared before the window so that it is destroyed after it: the tab's inputs hold a raw
  // pointer to this timeline.
  std::unique_ptr<common::SunEventTimeline> timeline;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  TimelapseTabBody* body = nullptr;
};

TEST_F(TimelapseTabViewTest, TilesShowDayToNightByDefaultAndTheUnavailableCoreWindow) {
  open(DateTime::local(2026, 3, 20, 12), 47.37, 8.54);
  ASSERT_NE(tileOf("ephemeris.timelapse.preset"), nullptr);
  EXPECT_EQ(body->tab().state().preset, TimelapsePreset::dayToNight);
  EXPECT_TRUE(effectiveTimelapseWindow(body->tab().state(), body->tab().inputs()));
  EXPECT_EQ(tileText("ephemeris.timelapse.preset").toStdString(), "Preset: Day to Night / tap to choose");
  // Only the beginning is compared, since the rest depends on the computed twilight times.
  EXPECT_TRUE(tileText("ephemeris.timelapse.duration").startsWith("Shoot: ")) << tileText("ephemeris.timelapse.duration").toStdString();
  snapshot("timelapse_tab_day_to_night");

}

TEST_F(TimelapseTabViewTest, TheCoreInAWhiteNightHasNoWindow) {
  // Helsinki at midsummer: the Sun never reaches the night altitude.
  open(DateTime::local(2026, 6, 21, 12), 60.17, 24.94);
  // At 60.17 degrees north on this date the Sun is only about 6.4 degrees below the horizon at its
  // lowest (90 - 60.17 - 23.44), far from -18. The preset can still be chosen, but the start and
  // shoot tiles show a dash.
  body->tab().applyChange([](TimelapsePlannerState& s) { chooseTimelapsePreset(s, TimelapsePreset::mwcRise); });
  settle();
  EXPECT_EQ(tileText("ephemeris.timelapse.start").toStdString(), "Start: — / No MWC rise");
  EXPECT_EQ(tileText("ephemeris.timelapse.duration").toStdString(), "Shoot: — / tap to open");
  snapshot("timelapse_tab_unavailable");
}

TEST_F(TimelapseTabViewTest, StoredChoicesRestoreWhenTheTabStarts) {
  // Written before open(), because the tab reads its stored choices when it starts. The text
  // "4.0:-8.0" becomes a start angle of 4 and an end angle of -8.
  platform::Preferences::instance().setString("ephem_timelapse_preset", "sunset");
  platform::Preferences::instance().setString("ephem_timelapse_angles", "sunset:4.0:-8.0");
  open(DateTime::local(2026, 3, 20, 12), 47.37, 8.54);
  EXPECT_EQ(body->tab().state().preset, TimelapsePreset::sunset);
  EXPECT_EQ(body->tab().state().customWindows.at(TimelapsePreset::sunset), (BandAngles{4, -8}));
}

TEST_F(TimelapseTabViewTest, PresetSheetListsEveryPresetAndAPickedPresetBecomesCurrent) {
  open(DateTime::local(2026, 3, 3, 12), 47.37, 8.54);
  // Set directly on the state so that the steps below can show which edits keep a custom edge and
  // which clear it.
  body->tab().state().customStart = DateTime::local(2026, 3, 3, 18);
  tap("ephemeris.timelapse.preset");
  auto* sheet = dynamic_cast<TimelapsePresetSheetBody*>(window->findChild<QWidget*>("timelapsePresetSheet"));
  ASSERT_NE(sheet, nullptr);
  for (TimelapsePreset preset : kTimelapsePresets) EXPECT_NE(sheet->rowOf(preset), nullptr);
  snapshot("timelapse_preset_sheet");

  // The sunset row's day bar: the day's gradient with the sunset window under it, not dimmed.
  auto* bar = dynamic_cast<DayStripView*>(sheet->rowOf(TimelapsePreset::sunset)->findChild<QWidget*>("dayStrip"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->height(), 12);
  EXPECT_FALSE(bar->painter().gradient.isEmpty());
  ASSERT_TRUE(bar->painter().window);
  EXPECT_GT(bar->painter().window->start, 0.6);  // an evening window
  EXPECT_LT(bar->painter().window->start, bar->painter().window->end);
  EXPECT_FALSE(bar->painter().dim);

  // The sunrise start stepper moves the band and saves it.
  QWidget* sunrise = sheet->rowOf(TimelapsePreset::sunrise);
  AltitudeWindowEditor* editor = nullptr;
  // The editor is found by its type: the first child that casts ends the search, and the pointer
  // stays null if there is none.
  for (QWidget* child : sunrise->findChildren<QWidget*>()) {
    if ((editor = dynamic_cast<AltitudeWindowEditor*>(child))) break;
  }
  ASSERT_NE(editor, nullptr);
  // One click lowers the start by one degree, from the default -6 to -7. The end stays at 6, and
  // the band is stored without any separate confirmation.
  editor->startStepper()->minusButton()->click();
  settle();
  EXPECT_EQ(platform::Preferences::instance().getString("ephem_timelapse_angles"), "sunrise:-7.0:6.0");
  EXPECT_TRUE(body->tab().state().customStart);  // another preset's angles keep the custom edges

  // The sheet is looked up again by name, since the edit may have rebuilt it and left the earlier
  // pointer stale.
  sheet = dynamic_cast<TimelapsePresetSheetBody*>(window->findChild<QWidget*>("timelapsePresetSheet"));
  ASSERT_NE(sheet, nullptr);
  auto* heading = sheet->rowOf(TimelapsePreset::sunset)->findChild<QAbstractButton*>("presetHeading");
  ASSERT_NE(heading, nullptr);
  // Sunset differs from the current day-to-night preset, so the pick also drops the custom start
  // that the angle edit had kept.
  heading->click();
  settle();
  EXPECT_EQ(body->tab().state().preset, TimelapsePreset::sunset);
  EXPECT_FALSE(body->tab().state().customStart);
  EXPECT_EQ(platform::Preferences::instance().getString("ephem_timelapse_preset"), "sunset");
}

TEST_F(TimelapseTabViewTest, StartSheetSetsTheCustomStartToThePlanningTime) {
  const DateTime planning = DateTime::local(2026, 3, 20, 12, 30);
  open(planning, 47.37, 8.54);
  tap("ephemeris.timelapse.start");
  auto* row = window->findChild<QAbstractButton*>("setAppAsBox");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(window->findChild<QAbstractButton*>("setBoxAsApp"), nullptr);
  snapshot("timelapse_start_sheet");
  // Clicking this row copies the planning time into the custom start and stores it as ISO 8601
  // text, so the state and the preference must agree.
  row->click();
  settle();
  EXPECT_EQ(body->tab().state().customStart, planning);
  EXPECT_EQ(platform::Preferences::instance().getString("ephem_timelapse_custom_start"), planning.toIso8601String());
}

TEST_F(TimelapseTabViewTest, MultiDayEndSheetOffersDayCountsAndSetsTheEnd) {
  open(DateTime::local(2026, 3, 1, 12), 47.37, 8.54);
  body->tab().applyChange([](TimelapsePlannerState& s) { chooseTimelapsePreset(s, TimelapsePreset::multiDay); });
  settle();
  tap("ephemeris.timelapse.end");
  auto* thirty = dynamic_cast<TimelapseSheetRow*>(window->findChild<QWidget*>("days30"));
  ASSERT_NE(thirty, nullptr);
  // No custom end is set yet, so the checked row reflects the default span of 30 days.
  EXPECT_TRUE(thirty->isChecked());
  snapshot("timelapse_multi_day_end_sheet");
  window->findChild<QAbstractButton*>("days90")->click();
  settle();
  // Both ends count: 31 days of March, 30 of April and 29 of May make 90.
  EXPECT_EQ(body->tab().state().customEnd, DateTime::local(2026, 5, 29));
  EXPECT_EQ(multiDayCount(timelapseWindowStart(body->tab().state(), body->tab().inputs()),
                          timelapseWindowEnd(body->tab().state(), body->tab().inputs())),
            90);
}

TEST_F(TimelapseTabViewTest, ShootTileAsksForTheModeAndOpensTheChosenTool) {
  open(DateTime::local(2026, 3, 20, 12), 47.37, 8.54);
  std::vector<std::pair<ShootTool, TimelapseShootOptions>> opened;
  // Records each request instead of opening a tool. The vector is captured by reference, so the
  // opener must not fire after the test body has ended.
  body->tab().setToolOpener([&](ShootTool tool, const TimelapseShootOptions& options) {
    opened.emplace_back(tool, options);
  });
  tap("ephemeris.timelapse.duration");
  auto* timelapse = window->findChild<QAbstractButton*>("planning.timelapse.shoot.timelapse");
  ASSERT_NE(timelapse, nullptr);
  EXPECT_NE(window->findChild<QAbstractButton*>("planning.timelapse.shoot.sequence"), nullptr);
  snapshot("timelapse_shoot_chooser");
  timelapse->click();
  settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, ShootTool::timelapse);
  EXPECT_EQ(opened[0].second.shootValue, 6);
  EXPECT_TRUE(opened[0].second.start);

  // The multi-day preset opens its only tool at once.
  body->tab().applyChange([](TimelapsePlannerState& s) { chooseTimelapsePreset(s, TimelapsePreset::multiDay); });
  settle();
  // No chooser is involved this time: the second entry is already there when the tap has settled,
  // without a further click.
  tap("ephemeris.timelapse.duration");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].first, ShootTool::multiDay);
  EXPECT_EQ(opened[1].second.dayCount, 30);
}

TEST(TimelapseSheetControls, SteppersShowSignedDegreesAndStopSixDegreesFromTheDefault) {
  struct Case {
    double value;
    const char* text;
  };
  // Covers the sign rules: zero has no sign, positive values get a plus, and negative ones use the
  // typographic minus rather than a hyphen. A fraction is shown only when there is one.
  for (const Case& c : {Case{0, "0°"}, Case{5, "+5°"}, Case{-1.5, "−1.5°"}, Case{-18, "−18°"}}) {
    EXPECT_EQ(formatSignedDegrees(c.value), QString::fromUtf8(c.text));
  }
  std::vector<double> changes;
  // The first two arguments are the value and its default. With a default of -6 the range is -12
  // to 0, so at -12 the minus button is off, and at 0 the plus button is.
  AngleStepper low(-12, -6, [&](double v) { changes.push_back(v); });
  EXPECT_FALSE(low.minusButton()->isEnabled());
  EXPECT_TRUE(low.plusButton()->isEnabled());
  AngleStepper high(0, -6, [&](double v) { changes.push_back(v); });
  EXPECT_FALSE(high.plusButton()->isEnabled());
  // The step from 0 to -1 leaves the upper limit, so the stepper follows its own new value and
  // turns the plus button back on.
  high.minusButton()->click();
  EXPECT_EQ(changes, std::vector<double>{-1});
  EXPECT_TRUE(high.plusButton()->isEnabled());
}

TEST(TimelapseSheetControls, CoreEditorReadsInTimeOrderAndHidesTheEndWithoutACrossing) {
  // The second argument tells a rise from a set, and the pair holds the end altitude and its
  // default. The callbacks can be empty because no button is clicked here.
  CoreAngleEditor rise("MWC", true, 0, CoreAngleEditor::EndAltitude{20, 20}, {}, {});
  CoreAngleEditor set("MWC", false, 0, CoreAngleEditor::EndAltitude{20, 20}, {}, {});
  CoreAngleEditor none("MWC", false, 2, std::nullopt, {}, {});
  // A rise lists the start stepper first and a set lists the end stepper first. Without an end
  // altitude the editor creates no end stepper, so its accessor returns null and callers must
  // check for that.
  EXPECT_EQ(rise.steppersInOrder(), (std::vector<AngleStepper*>{rise.startStepper(), rise.endStepper()}));
  EXPECT_EQ(set.steppersInOrder(), (std::vector<AngleStepper*>{set.endStepper(), set.startStepper()}));
  EXPECT_EQ(none.steppersInOrder(), std::vector<AngleStepper*>{none.startStepper()});
  EXPECT_EQ(none.endStepper(), nullptr);
}

}  // namespace
}  // namespace orvane::planning
