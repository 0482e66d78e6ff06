/*
 * Exercises the time row as a user meets it: a planning time is pinned, the row rebuilds its
 * cells, and the tests read the texts, colours and object names or click the cells. The row draws
 * on process-wide singletons for the planning time, display zone and settings, and on a panel
 * state shared with the slider, so the fixture sets these up before each test and puts them back
 * after it. Event searches finish later on the event loop; tests that need them run the loop until
 * a result shows. Many tests also save a picture beside the test program.
 */
#include "home/date_time/time_row/ui/time_row_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/time_row/time_row_events.h"
#include "home/date_time/time_row/ui/event_toast.h"
#include "home/date_time/time_row/ui/row_cell.h"
#include "home/date_time/time_row/ui/time_zone_report.h"
#include "home/date_time/time_slider_state.h"
#include "home/tour/feature_anchor_registry.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using platform::EphemerisTimezoneStatus;

// The row over the process's planning context, pinned to a chosen time, in a
// window with English messages. Everything it changes goes back afterwards.
class TimeRowViewTest : public ::testing::Test {
 protected:
  // Sets what the row reads before a row exists: messages, zone, formats and slider step. Step 4
  // is the collapsed end of the scale, so a tap on a cell has something to open.
  TimeRowViewTest() {
    window.resize(760, 120);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
    window.setPalette(palette);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    zone().applyDisplayZone("Europe/Paris", EphemerisTimezoneStatus::mapperConfirmed);
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour24);
    common::DisplaySettings::instance().setDateFormat(common::AppDateFormat::automatic);
    slider.setTimeScaleStep(4);
  }
  // The row goes first because it was built on `panel`. Members are destroyed in reverse order, so
  // `window`, the row's parent, would otherwise delete it only after `panel` is gone. Where a test
  // left `row` null the delete does nothing.
  ~TimeRowViewTest() override {
    delete row;
    common::PlanningContext::instance().clearPlanningTime();
    zone().resetDisplayZoneToDevice();
    common::DisplaySettings::instance().setClockFormat(common::ClockFormat::system);
    common::EphemerisSettings::instance().resetForTesting();
  }
  static platform::SelectedTimeZone& zone() { return platform::SelectedTimeZone::instance(); }

  void pin(const base::DateTime& t) { common::PlanningContext::instance().applyPlanningTime(t); }
  // Makes the fixture's row and lays it out at the given width, which decides between the wide and
  // the narrow layout. The explicit rebuild fills the row from the current singletons, so pins and
  // settings made before the call show at once. Call it once per test, since `row` holds a single
  // pointer.
  TimeRowView* show(int width = 760) {
    window.resize(width, 120);
    row = new TimeRowView(panel, &window);
    row->setGeometry(0, 0, width, row->sizeHint().height());
    window.show();
    row->rebuild();
    QApplication::processEvents();
    return row;
  }
  // Lets queued notifications and layout run for 30 ms, then rebuilds the row so that the checks
  // see the new state. Fetch cells again after it and do not keep pointers across it, because a
  // rebuild may replace them.
  void settle() {
    orvane::testing::runLoopFor(std::chrono::milliseconds(30));
    row->rebuild();
  }
  // One string for each piece from left to right, with the colons as pieces of their own: 10:20:30
  // gives five strings.
  QStringList topTexts() const {
    QStringList out;
    for (RowCell* p : row->topPieces()) out << p->look().text;
    return out;
  }
  // Joins the pieces with nothing between them, so tests search the line for a phrase and need not
  // know how it is divided.
  QString secondLine() const {
    QString out;
    for (RowCell* p : row->secondPieces()) out += p->look().text;
    return out;
  }
  // The object name carries the number of the mode, not its name, and findChild gives null when
  // the row has no such cell.
  RowCell* cell(SliderMode mode) const {
    return row->findChild<RowCell*>(QStringLiteral("clockCell.") + QString::number(static_cast<int>(mode)));
  }
  // The picture is for looking at; whether the save worked is not checked.
  void grab(const char* name) {
    QApplication::processEvents();
    window.grab().save(QCoreApplication::applicationDirPath() + "/" + name + ".png");
  }

  // Declared first, so the device zone is in force before the other members are built and until
  // they are gone. Helsinki is an hour ahead of Paris: a row that used the device zone by mistake
  // would show 11:20 where 10:20 is expected.
  testing::ScopedTimeZone device{"Europe/Helsinki"};
  QWidget window;
  TimeSliderState slider;
  // Holds a pointer to `slider`, so it must stay declared after it.
  DateTimePanelState panel{&slider};
  TimeRowView* row = nullptr;
};

TEST_F(TimeRowViewTest, ShowsTheClockInTheDisplayZoneWithTheDateFieldsWhenWide) {
  pin(base::DateTime::utc(2024, 1, 5, 9, 20, 30));  // 10:20:30 in Paris
  show();
  ASSERT_TRUE(row->wideLayout());
  const QStringList texts = topTexts();
  // In the wide layout the date fields come before the clock, and their order depends on the
  // locale. Taking the last five pieces checks the clock exactly, while the date fields are only
  // looked for by their text.
  EXPECT_EQ(texts.mid(texts.size() - 5), (QStringList{"10", ":", "20", ":", "30"}));
  EXPECT_TRUE(texts.contains("2024"));
  EXPECT_TRUE(texts.contains("01"));
  EXPECT_TRUE(texts.contains("05"));
  EXPECT_NE(secondLine().indexOf("Central European Standard Time"), -1) << secondLine().toStdString();
  EXPECT_EQ(row->zoneWarning(), nullptr);
  grab("time_row_other_day");
}

// At 330 px the date no longer fits beside the clock. The whole top line is compared here, so a
// date field left on it would fail the test, and the date has to turn up on the second line
// instead.
TEST_F(TimeRowViewTest, ANarrowRowKeepsOnlyTheClockOnTop) {
  pin(base::DateTime::utc(2024, 1, 5, 9, 20, 30));
  show(330);
  EXPECT_FALSE(row->wideLayout());
  EXPECT_EQ(topTexts(), (QStringList{"10", ":", "20", ":", "30"}));
  // The compact date: weekday, month name, day and year of the locale pattern.
  EXPECT_NE(secondLine().indexOf("Fri"), -1) << secondLine().toStdString();
  EXPECT_NE(secondLine().indexOf("Jan"), -1) << secondLine().toStdString();
  EXPECT_NE(secondLine().indexOf("2024"), -1) << secondLine().toStdString();
  grab("time_row_narrow");
}

TEST_F(TimeRowViewTest, TwelveHourClockShowsTheHourWithoutZeroAndTheMarker) {
  common::DisplaySettings::instance().setClockFormat(common::ClockFormat::hour12);
  struct Case {
    base::DateTime utc;
    const char* hour;
    const char* minute;
    const char* marker;
  };
  // English AM/PM stack letter over letter.
  const Case cases[] = {
      {base::DateTime::utc(2024, 1, 5, 23, 30), "12", "30", "A\nM"},  // 00:30 in Paris
      {base::DateTime::utc(2024, 1, 5, 12, 5), "1", "05", "P\nM"},    // 13:05
  };
  // The row is built once and then follows two pins, which also shows that the hour text and the
  // marker are replaced on a rebuild. Midnight, hour 0, must read 12 and not 0, and the minute
  // keeps its zero, as in 1:05.
  show();
  for (const Case& c : cases) {
    pin(c.utc);
    settle();
    EXPECT_EQ(cell(SliderMode::hour)->look().text, c.hour);
    EXPECT_EQ(cell(SliderMode::minute)->look().text, c.minute);
    ASSERT_TRUE(cell(SliderMode::hour)->look().marker.has_value());
    EXPECT_EQ(cell(SliderMode::hour)->look().marker->text, c.marker);
    EXPECT_FALSE(cell(SliderMode::hour)->look().markerFirst);
  }
  grab("time_row_twelve_hour");
}

TEST_F(TimeRowViewTest, FractionDigitsAreCutNotRoundedAndAlignedOnTheBaseline) {
  // Set before the row is made, so its first build already has two digits. The pinned second is
  // 30.045: cutting gives .04, where rounding up would give .05.
  common::setEphemerisSetting("fractionDigits", 2);
  pin(base::DateTime::utc(2024, 1, 5, 9, 20, 30, 45));
  show();
  const RowCellLook& look = cell(SliderMode::second)->look();
  EXPECT_EQ(look.text, "30");
  ASSERT_TRUE(look.marker.has_value());
  EXPECT_EQ(look.marker->text, ".04");
  EXPECT_TRUE(look.baselineMarker);
}

TEST_F(TimeRowViewTest, TappingACellOpensThePanelToTheSliderAndChoosesItsUnit) {
  pin(base::DateTime::utc(2024, 1, 5, 9, 20, 30));
  show();
  // Hides the slider row, so the tap has two things to undo: the collapsed step 4 and the position
  // 1.
  slider.setTimeSliderPosition(1);
  const QSize before = cell(SliderMode::minute)->size();
  QTest::mouseClick(cell(SliderMode::minute), Qt::LeftButton);
  // Step 2 is where the panel has the slider row fully revealed, so the tap opens it that far and
  // no further.
  EXPECT_EQ(slider.scaleStep(), 2);
  EXPECT_EQ(slider.sliderPosition(), 0);
  EXPECT_EQ(slider.sliderMode(), SliderMode::minute);
  settle();
  // The highlight changes only colours: the selected cell keeps its size.
  EXPECT_EQ(cell(SliderMode::minute)->size(), before);
  EXPECT_EQ(cell(SliderMode::minute)->look().colour, platform::ui::Theme::application().colors().accent);
  // Step 1 is already more open than the 2 a tap asks for, so the second tap must leave it alone.
  slider.setTimeScaleStep(1);
  QTest::mouseClick(cell(SliderMode::minute), Qt::LeftButton);
  EXPECT_EQ(slider.scaleStep(), 1) << "never closes the panel further";
  // A date field chooses its calendar unit and underlines.
  RowCell* month = row->findChild<RowCell*>(QStringLiteral("datetime.date.field.01"));
  ASSERT_NE(month, nullptr);
  QTest::mouseClick(month, Qt::LeftButton);
  EXPECT_EQ(slider.sliderMode(), SliderMode::month);
  settle();
  // The name ends in the field's text, here 01 for January, so it still matches after the rebuild,
  // but the cell is looked up again. The underline is a bottom border whose colour is no longer
  // fully transparent.
  month = row->findChild<RowCell*>(QStringLiteral("datetime.date.field.01"));
  EXPECT_NE(month->look().bottomBorder.alpha(), 0);
}

// Starts without a pin, so the row follows the real clock and says Today. The reset button is then
// disabled yet drawn in the accent colour, and it becomes enabled once a time is pinned.
TEST_F(TimeRowViewTest, RelativeDayWordAndResetFollowThePin) {
  show();
  EXPECT_NE(secondLine().indexOf("Today"), -1) << secondLine().toStdString();
  EXPECT_FALSE(row->resetButton()->isEnabled());
  EXPECT_EQ(row->resetButton()->look().colour, platform::ui::Theme::application().colors().accent);
  grab("time_row_today");
  pin(base::DateTime::now().add(base::Duration::hours(24)));
  settle();
  EXPECT_NE(secondLine().indexOf("Tomorrow"), -1) << secondLine().toStdString();
  EXPECT_TRUE(row->resetButton()->isEnabled());
  QTest::mouseClick(row->resetButton(), Qt::LeftButton);
  // The click must release the pin, not merely move the pinned time to the present.
  EXPECT_FALSE(common::PlanningContext::instance().clock().isPinned());
  // Without a relative word the zone label moves along the line; the tour
  // anchor follows it.
  pin(base::DateTime::utc(2020, 3, 1, 12));
  settle();
  EXPECT_EQ(secondLine().indexOf("Today"), -1);
  const auto* anchor = FeatureAnchorRegistry::instance().find("home.datetime.time_zone");
  ASSERT_NE(anchor, nullptr);
  // Compares the widget and not the name alone: the registry must point at the label in use now,
  // not at one from before the rebuild.
  EXPECT_EQ(anchor->key.data(), row->zoneLabel());
}

TEST_F(TimeRowViewTest, AHistoricalDateShowsJulianFields) {
  // The given date counts in the Gregorian calendar carried back before its introduction. The
  // Julian calendar was nine days behind on that day, so 1 March reads 20 February. The year is
  // 1500 in both.
  pin(base::DateTime::utc(1500, 3, 1, 12));
  show();
  EXPECT_TRUE(topTexts().contains("1500"));
  EXPECT_TRUE(topTexts().contains("20"));  // 20 February, Julian
  EXPECT_TRUE(topTexts().contains("02"));
  grab("time_row_historical");
}

TEST_F(TimeRowViewTest, ZoneWarningFollowsTheZoneStatus) {
  pin(base::DateTime::utc(2024, 7, 5, 9, 20, 30));
  zone().applyDisplayZone("Europe/Paris", EphemerisTimezoneStatus::mapperUnconfirmed);
  show();
  ASSERT_NE(row->zoneWarning(), nullptr);
  EXPECT_EQ(row->zoneWarning()->toolTip(),
            "Timezone is near a border. Network confirmation is unavailable or pending.");
  EXPECT_EQ(row->zoneLabel()->look().colour, platform::ui::Theme::application().colors().statusCaution);
  grab("time_row_zone_warning");
  // The zone id stays the same and only the status changes, so the warning must follow the status;
  // a row that rebuilt it only for a new zone would keep the old sign.
  zone().applyDisplayZone("Europe/Paris", EphemerisTimezoneStatus::networkConfirmed);
  settle();
  EXPECT_EQ(row->zoneWarning(), nullptr);
  // A bare offset has no zone name. The label then says that the time is estimated from the
  // longitude, and the warning returns in the stronger colour.
  zone().applyFixedOffsetZone(base::Duration::hours(2));
  settle();
  ASSERT_NE(row->zoneWarning(), nullptr);
  EXPECT_NE(secondLine().indexOf("Longitude Estimated Time"), -1);
  EXPECT_EQ(row->zoneLabel()->look().colour, platform::ui::Theme::application().colors().statusBad);
}

TEST_F(TimeRowViewTest, TheReportDialogStatesZoneAndPlaceAndTheDraftCarriesTheDiagnostic) {
  // A winter instant, so Paris is at +01:00 and the Helsinki device at +02:00. The two offsets
  // differ, which shows that the draft does not mix up zone and phone.
  const base::DateTime january = base::DateTime::utc(2024, 1, 15, 12);
  QWidget* dialog = buildTimeZoneReportDialog(&window, january, 48.8566, 2.3522);
  // The window owns the dialog from here on and deletes it with itself.
  dialog->setParent(&window);
  auto* body = dialog->findChild<QLabel*>(QStringLiteral("body"));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->text(),
            "The time zone for this location (48.85660, 2.35220) is worked out automatically: Central European "
            "Standard Time (UTC+01:00).\n\nIf it's wrong, report it and we'll fix it.");
  EXPECT_EQ(timeZoneReportDraft(&window, january, 48.8566, 2.3522),
            "The time zone looks wrong for this location.\nLocation: 48.85660, 2.35220 (Europe/Paris, UTC+01:00; "
            "phone UTC+02:00)\nCorrect time zone: ");
  dialog->show();
  dialog->adjustSize();
  // A wrapped label needs more height the narrower it is, so the need is taken at the width the
  // label really got after adjustSize.
  EXPECT_GE(dialog->height(), body->heightForWidth(body->width())) << "the wrapped body is not cut";
  QApplication::processEvents();
  dialog->grab().save(QCoreApplication::applicationDirPath() + "/time_zone_report.png");
}

TEST_F(TimeRowViewTest, TheEventToastRisesFromTheRowAndRemovesItself) {
  auto* overlay = new platform::ui::OverlayHost();
  overlay->resize(760, 400);
  auto* content = new QWidget();
  overlay->setContent(content);
  common::LocalizationScope::provide(overlay, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // This test's row is a child of `content` and is deleted with the overlay, so the fixture must
  // not hold it as well.
  row = nullptr;
  auto* host = new TimeRowView(panel, content);
  // The top edge at 280 is the reference for the toast: its anchor must be 280 in the overlay, and
  // after the rise its pill must end above 280 - 14 = 266.
  host->setGeometry(0, 280, 760, host->sizeHint().height());
  overlay->show();
  QApplication::processEvents();
  showEventToast(host, QStringLiteral("Sunset"), base::DateTime::utc(2024, 1, 5, 16, 2));
  auto* toast = dynamic_cast<EventToast*>(overlay->findChild<QWidget*>(QStringLiteral("eventToast")));
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->text().endsWith("  Sunset")) << toast->text().toStdString();
  EXPECT_DOUBLE_EQ(toast->anchorY(), 280);
  // Clicks pass through the toast to whatever lies under it.
  EXPECT_TRUE(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
  orvane::testing::runLoopFor(std::chrono::milliseconds(900));
  EXPECT_LT(toast->pillRect().bottom(), 280 - 14);
  overlay->grab().save(QCoreApplication::applicationDirPath() + "/event_toast.png");
  // The toast must delete itself, so it is looked up by name each time and the earlier pointer is
  // not used again. The 30 seconds are an upper limit for slow machines.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return overlay->findChild<QWidget*>(QStringLiteral("eventToast")) == nullptr; },
                                            std::chrono::seconds(30)));
  delete overlay;
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

TEST_F(TimeRowViewTest, NextEventPinsTheTimeAtTheEventAndAnchorsIt) {
  common::PlanningContext::instance().moveTo(48.8566, 2.3522, false);
  // Applied again after the move to the new place, so the wall clock compared below is that of
  // Paris.
  zone().applyDisplayZone("Europe/Paris", EphemerisTimezoneStatus::mapperConfirmed);
  const base::DateTime start = base::DateTime::utc(2024, 6, 10, 12);
  pin(start);
  show();
  QTest::mouseClick(row->nextButton(), Qt::LeftButton);
  // The search for the event runs in the background. The anchor appearing is the sign that it has
  // finished, and only then is the planning time read.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return panel.anchoredEvent.has_value(); },
                                            std::chrono::seconds(60)));
  const base::DateTime moved = common::PlanningContext::instance().currentPlanningTime();
  EXPECT_TRUE(common::PlanningContext::instance().clock().isPinned());
  EXPECT_GT(moved.microsecondsSinceEpoch(), start.microsecondsSinceEpoch());
  // The anchor keeps the time in milliseconds, while the planning time counts microseconds.
  EXPECT_EQ(panel.anchoredEventTime, moved.millisecondsSinceEpoch());
  // The anchored key is the event's own: its wall clock is the new time's.
  EXPECT_EQ(panel.anchoredEvent->time.asUtcMicroseconds(),
            platform::toSelectedTimeZone(moved).wallClock().asUtcMicroseconds());
  // Back again: strictly before the event, so not the same one.
  QTest::mouseClick(row->previousButton(), Qt::LeftButton);
  // Waits for a change of the planning time, not for an anchor, because an anchor from the first
  // click exists already.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return common::PlanningContext::instance().currentPlanningTime() != moved; }, std::chrono::seconds(60)));
  EXPECT_LT(common::PlanningContext::instance().currentPlanningTime().microsecondsSinceEpoch(),
            moved.microsecondsSinceEpoch());
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

TEST_F(TimeRowViewTest, ATwilightAndItsBoundaryAtOneMomentAreNamedOnce) {
  const base::DateTime t = base::DateTime::utc(2024, 6, 10, 2, 0);
  pin(t);
  show();
  // Waits for the row's own events to arrive before they are replaced below; otherwise the late
  // result could overwrite the hand-made list.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return row->events().eventsNowList.has_value(); },
                                            std::chrono::seconds(60)));
  const base::WallClock shown = platform::toSelectedTimeZone(t).wallClock();
  planning::SkyEventEntry boundary;
  boundary.type = planning::EventType::AstronomicalRise;
  boundary.time = shown;
  planning::SkyEventEntry end = boundary;
  end.type = planning::EventType::NauticalRise;
  planning::SunMoonEventRow event;
  event.entry = boundary;
  // Both rows start from the same boundary entry: the interval runs from it to `end`, and the
  // single event is the boundary itself. Both would write the same name on the second line, and
  // only one may remain.
  row->events().eventsNowList = std::vector<planning::DayRow>{
      planning::TwilightIntervalRow{planning::EventType::AstronomicalRise, boundary, end}, event};
  row->rebuild();
  const QString name = dayRowLabel(row->events().eventsNowList->front(), row);
  // Needed before the count, since an empty name would match at every place in the line.
  ASSERT_FALSE(name.isEmpty());
  EXPECT_EQ(secondLine().count(name), 1) << secondLine().toStdString();
}

TEST_F(TimeRowViewTest, TheEventsOfTheDayAreAskedAgainOnlyForANewDayPlaceOrSettings) {
  pin(base::DateTime::utc(2024, 6, 10, 12));
  show();
  // The counter is compared with its value after the first build and not with a fixed number, so
  // it does not matter how often showing the row asked.
  const int first = panel.eventsNowGeneration;
  EXPECT_GE(first, 1);
  // Two hours later is 16:00 in Paris, still 10 June, so the events already asked for stay valid.
  pin(base::DateTime::utc(2024, 6, 10, 14));
  settle();
  EXPECT_EQ(panel.eventsNowGeneration, first) << "same day and place";
  pin(base::DateTime::utc(2024, 6, 11, 14));
  settle();
  EXPECT_EQ(panel.eventsNowGeneration, first + 1) << "a new day";
  common::setEphemerisSetting("blueLow", -7);
  settle();
  EXPECT_EQ(panel.eventsNowGeneration, first + 2) << "changed settings make the builder again";
  // Once the day's rows arrive, the row shows what happens within 5 minutes.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return row->events().eventsNowList.has_value(); },
                                            std::chrono::seconds(60)));
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

TEST_F(TimeRowViewTest, ANarrowRowWithAFixedFormatWritesWeekdayAndFields) {
  struct Case {
    common::AppDateFormat format;
    const char* date;
  };
  const Case cases[] = {
      {common::AppDateFormat::dMmmYyyy, "Fri 05 Jan 2024"},
      {common::AppDateFormat::ddMmYyyyDot, "Fri 05.01.2024"},
      {common::AppDateFormat::mmmDYyyy, "Fri Jan 05, 2024"},
  };
  pin(base::DateTime::utc(2024, 1, 5, 9, 20, 30));
  // The row stays the same for all three formats and is only rebuilt, so a format left over from
  // the case before would show up.
  show(330);
  for (const Case& c : cases) {
    common::DisplaySettings::instance().setDateFormat(c.format);
    settle();
    EXPECT_FALSE(row->wideLayout());
    // Only the start is compared, because the zone label follows the date on the same line.
    EXPECT_TRUE(secondLine().startsWith(c.date)) << secondLine().toStdString();
  }
  // The destructor puts back the clock format but not the date format, so this test does it
  // itself.
  common::DisplaySettings::instance().setDateFormat(common::AppDateFormat::automatic);
}

}  // namespace
}  // namespace orvane::home
