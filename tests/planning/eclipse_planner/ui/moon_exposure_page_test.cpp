/*
 * Opens the Moon exposure page at fixed planning times over one place and compares its labels and
 * table with the same EV and exposure functions called directly. Planning time, place and settings
 * feed the page, which works out an EV and solves it into shutter, aperture and ISO. A forecast
 * can join in through a port that a test fills before opening the page. Context, settings and port
 * are shared by the whole process, so the fixture puts them into a known state. After a change,
 * settle has to run before the widgets are read.
 */
#include "planning/eclipse_planner/ui/moon_exposure_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <qcoro/qcorotimer.h>

#include "common/widgets/view_test_support.h"
#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/ui/moon_exposure_card_parts.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

constexpr double kLatitude = 19.43;  // Mexico City
constexpr double kLongitude = -99.13;
// Unix milliseconds of 2000-01-01 12:00 UTC. Subtracting it and dividing by 86400000 gives the day
// count that AstroTime takes.
constexpr std::int64_t kJ2000Ms = 946728000000;

// Local midnight after the full Moon of 18 September 2024: the Moon stands high.
const base::DateTime kFullMoonNight = base::DateTime::utc(2024, 9, 18, 6, 0);
// Local noon of the same day: the Moon is below the horizon.
const base::DateTime kFullMoonNoon = base::DateTime::utc(2024, 9, 18, 18, 0);

class MoonExposurePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().setPlanningLocation({kLatitude, kLongitude});
    window_ = std::make_unique<QWidget>();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(420, 1100);
    window_->show();
  }
  void TearDown() override {
    // The window goes first, so its page is gone before settle runs what is still queued; port and
    // settings are cleared only after that.
    window_.reset();
    settle();
    eclipseForecastHooksPort.clear();
    common::PlanningContext::instance().clearPlanningTime();
    common::exposureSettings().resetForTesting();
  }
  MoonExposurePage* open(base::DateTime at) {
    // The time is applied before the page exists, so its first build already uses it. The window
    // owns the page, so the pointer is good until TearDown or an explicit delete.
    common::PlanningContext::instance().applyPlanningTime(at);
    auto* page = new MoonExposurePage(window_.get());
    page->resize(window_->size());
    page->show();
    settle();
    return page;
  }
  void settle() {
    // One step can queue work for another, as when a microtask posts an event. Three rounds let
    // short chains run out, but they don't wait for a timer.
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Outside a running event loop, processEvents leaves deferred deletes waiting. Sending them
      // here removes widgets given to deleteLater, which find could otherwise still return.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Gives a descendant with that object name and type, or null. The type defaults to QLabel, so a
  // check that some other widget is absent must name QWidget, or it would pass for the wrong
  // reason.
  template <typename T = QLabel>
  T* find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  void shot(const QString& name) {
    settle();
    const QString dir = ::orvane::common::testing::snapshotDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(window_->grab().save(dir + "/" + name + ".png"));
  }
  std::unique_ptr<QWidget> window_;
};

TEST_F(MoonExposurePageTest, TheFullMoonHighUpFollowsItsAltitudeAndListsEveryPhase) {
  MoonExposurePage* page = open(kFullMoonNight);
  const std::int64_t t = kFullMoonNight.millisecondsSinceEpoch();
  const double altitude = astro::moonAltitudeAt(t, kLatitude, kLongitude);
  ASSERT_GT(altitude, 30);
  // The state holds the preset nearest to the Moon's altitude, which the table uses, while the
  // card works with the exact altitude.
  EXPECT_EQ(page->state().altitude, nearestAltitudePreset(altitude));
  EXPECT_FALSE(page->state().altitudeChosen);
  EXPECT_EQ(page->currentPresetIndex(), 0u);
  ASSERT_NE(find("moonPhaseLine"), nullptr);
  const MoonIllumination moon = moonIlluminationAt(t);
  EXPECT_EQ(find("moonPhaseLine")->text(),
            QStringLiteral("Full Moon · %1% lit").arg(std::lround(moon.illuminatedFraction * 100)));
  EXPECT_EQ(find("moonAltitudeLine")->text(), QStringLiteral("Moon at %1° now").arg(std::lround(altitude)));
  EXPECT_EQ(find("moonBelowLine"), nullptr);
  EXPECT_EQ(find<QWidget>("lunarEclipseBanner"), nullptr);
  EXPECT_EQ(find<QWidget>("moonObscuredNote"), nullptr);
  // The card solves the Moon's EV now at the base ISO and aperture.
  const ExposureTriple now =
      solveExposureForEv(100, moonEv(altitude, moon.phaseAngle, moon.illuminatedFraction), 8);
  EXPECT_EQ(find("moonShutter")->text(), QString::fromStdString(common::formatExposureTime(now.shutterSeconds)));
  EXPECT_EQ(find("moonSettings")->text(), "f/8 · ISO 100");
  // The table takes the altitude preset and each preset's lit fraction.
  ASSERT_EQ(page->tableExposures().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const double angle = kMoonPhasePresets[i].phaseAngle;
    // The lit fraction follows from the phase angle: 0° gives (1 + 1) / 2 = 1 and 90° gives 0.5.
    const double ev = moonEv(page->state().altitude, angle, (std::cos(angle * M_PI / 180) + 1) / 2);
    EXPECT_EQ(page->tableExposures()[i], solveExposureForEv(100, ev, 8)) << i;
  }
  // The last phase is dimmer than the first, so at the same ISO and aperture it needs a longer
  // time.
  EXPECT_GT(page->tableExposures()[4].shutterSeconds, page->tableExposures()[0].shutterSeconds);
  shot("moon_exposure_full_moon");
}

TEST_F(MoonExposurePageTest, TheApertureAndIsoSettingsRebuildTheTable) {
  MoonExposurePage* page = open(kFullMoonNight);
  // Only the shared settings change here, with no call to the page, which has to notice by itself
  // and renew both card and table.
  common::setIsoSetting(400);
  common::setExposureApertureSnapped(11);
  settle();
  EXPECT_EQ(find("moonSettings")->text(), "f/11 · ISO 400");
  EXPECT_EQ(page->tableExposures()[0].iso, 400);
  EXPECT_EQ(page->tableExposures()[0].fNumber, 11);
}

TEST_F(MoonExposurePageTest, TheWheelsOfferTheirWholeListsAndTheHeaderItsFourTitles) {
  open(kFullMoonNight);
  auto* aperture = find<common::widgets::ValuePicker<double>>("aperturePicker");
  ASSERT_NE(aperture, nullptr);
  EXPECT_EQ(aperture->params().values,
            (std::vector<double>{1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.2, 3.5, 4.0, 4.5, 5.0, 5.6,
                                 6.3, 7.1, 8.0, 9.0, 10.0, 11.0, 13.0, 14.0, 16.0, 18.0, 20.0, 22.0, 25.0, 29.0, 32.0}));
  EXPECT_EQ(aperture->params().labelOf(5.6), "f/5.6");
  EXPECT_EQ(aperture->params().label, "Aperture");
  auto* iso = find<common::widgets::ValuePicker<std::int64_t>>("baseIsoPicker");
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->params().values,
            (std::vector<std::int64_t>{50,   64,   80,   100,  125,  160,   200,   250,   320,   400,
                                       500,  640,  800,  1000, 1250, 1600,  2000,  2500,  3200,  4000,
                                       5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400}));
  EXPECT_EQ(iso->params().label, "Base ISO");
  auto* altitude = find<common::widgets::ValuePicker<double>>("moonAltitudePicker");
  ASSERT_NE(altitude, nullptr);
  EXPECT_EQ(altitude->params().values, (std::vector<double>{5, 10, 15, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(altitude->params().labelOf(15), "15°");
  EXPECT_EQ(altitude->params().label, "Moon altitude");
  // Choosing on a wheel writes the shared settings.
  aperture->params().onChanged(5.6);
  iso->params().onChanged(800);
  settle();
  EXPECT_EQ(common::exposureSettings().aperture.value(), 5.6);
  EXPECT_EQ(common::exposureSettings().iso.value(), 800);
  QStringList titles;
  // findChildren follows the widget tree, so comparing the lists checks the order of the titles as
  // well as their presence.
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    const QString text = label->text();
    if (text == "Phase" || text == "Shutter" || text == "ISO") titles << text;
  }
  EXPECT_EQ(titles, (QStringList{"Phase", "Shutter", "ISO"}));
}

TEST_F(MoonExposurePageTest, BelowTheHorizonTheCardSolvesForFiveDegreesAndKeepsTheAltitudePreset) {
  MoonExposurePage* page = open(kFullMoonNoon);
  const std::int64_t t = kFullMoonNoon.millisecondsSinceEpoch();
  ASSERT_LT(astro::moonAltitudeAt(t, kLatitude, kLongitude), 0);
  EXPECT_EQ(page->state().altitude, 45);
  // 45 is no preset: the wheel stands on the nearest, 40 (the first of equals).
  auto* wheel = find<common::widgets::ValuePicker<double>>("moonAltitudePicker");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->params().value, 40);
  ASSERT_NE(find("moonBelowLine"), nullptr);
  EXPECT_EQ(find("moonBelowLine")->text(), "Moon is below the horizon");
  EXPECT_EQ(find("moonAltitudeLine"), nullptr);
  EXPECT_EQ(find<QWidget>("lunarEclipseBanner"), nullptr);
  const MoonIllumination moon = moonIlluminationAt(t);
  // The real altitude is negative, so the card's EV is taken at 5° with the real phase; 100 and 8
  // are the ISO and aperture after the reset.
  const ExposureTriple low = solveExposureForEv(100, moonEv(5, moon.phaseAngle, moon.illuminatedFraction), 8);
  EXPECT_EQ(find("moonShutter")->text(), QString::fromStdString(common::formatExposureTime(low.shutterSeconds)));
  EXPECT_EQ(page->tableExposures().size(), 5u);
  shot("moon_exposure_below_horizon");
}

TEST_F(MoonExposurePageTest, DuringTheTotalEclipseTheBannerShowsAndTheCardUsesTheEclipseEv) {
  // Searches forward from 1 March 2025, with the milliseconds turned into days counted from
  // kJ2000Ms.
  const astro::LunarEclipseInfo eclipse = astro::searchLunarEclipse(
      astro::AstroTime((base::DateTime::utc(2025, 3, 1).millisecondsSinceEpoch() - kJ2000Ms) / 86400000.0));
  // The way back: days times 86400000 plus the same offset, rounded to whole milliseconds, so the
  // page opens at the eclipse's peak.
  const std::int64_t peak = kJ2000Ms + std::llround(eclipse.peak.ut() * 86400000.0);
  open(base::DateTime::fromMillisecondsSinceEpoch(peak, true));
  ASSERT_NE(find("eclipseBannerTitle"), nullptr);
  EXPECT_EQ(find("eclipseBannerTitle")->text(),
            "Total lunar eclipse in progress — exposure set for the current umbral depth.");
  const std::optional<LunarEclipseSample> sample = lunarEclipseSample(peak, kLatitude, kLongitude, 0.2, 0);
  // The sample is optional, so it is checked before its EV is read. That EV replaces the one
  // moonEv would give.
  ASSERT_TRUE(sample);
  const ExposureTriple expected = solveExposureForEv(100, sample->eclipseEv, 8);
  EXPECT_EQ(find("moonShutter")->text(),
            QString::fromStdString(common::formatExposureTime(expected.shutterSeconds)));
  shot("moon_exposure_total_eclipse");
}

TEST_F(MoonExposurePageTest, ThePartialBannerGivesTheShadowedShare) {
  QWidget host;
  common::LocalizationScope::provide(&host, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  QWidget* banner = buildLunarEclipseBanner(&host, {0.876, 8.0, false});
  EXPECT_EQ(banner->findChild<QLabel*>("eclipseBannerTitle")->text(),
            "Lunar eclipse in progress (88% of the Moon in shadow) — exposure set for the eclipse.");
  // The texts show whole numbers: 0.876 becomes 88% and 23.5 becomes 24.
  MoonNowInputs inputs{0.876, 60, 23.5, "Gibbous", kClearSkyAtmosphere,
                       [](double ev) { return solveExposureForEv(100, ev, 8); }, std::nullopt};
  QWidget* card = buildMoonExposureCard(&host, inputs);
  EXPECT_EQ(card->findChild<QLabel*>("moonPhaseLine")->text(), "Gibbous · 88% lit");
  EXPECT_EQ(card->findChild<QLabel*>("moonAltitudeLine")->text(), "Moon at 24° now");
  // Below the horizon an eclipse still sets the exposure.
  inputs.altitude = -10;
  // Without an eclipse, −10° would be solved as 5°. The sample wins, and its EV of 2.5 comes back
  // unchanged.
  inputs.eclipse = LunarEclipseSample{1, 2.5, true};
  EXPECT_EQ(moonNowEv(inputs), 2.5);
}

TEST_F(MoonExposurePageTest, AHeavyForecastShowsTheCloudNoteUntilAManualSkyReplacesIt) {
  // The port is filled before the page opens, because opening it sends the request. The coroutine
  // answers without waiting, so settle is enough to bring the answer into the state.
  eclipseForecastHooksPort.fill({.fetchAtmosphereEstimate = [](std::int64_t, double, double)
                                     -> QCoro::Task<std::optional<AtmosphereEstimate>> {
                                   co_return AtmosphereEstimate{0.3, 6.5, true};
                                 }});
  MoonExposurePage* page = open(kFullMoonNight);
  settle();
  EXPECT_TRUE(page->state().forecastRequested);
  ASSERT_TRUE(page->state().forecastAtmosphere);
  EXPECT_EQ(*page->state().forecastAtmosphere, (AtmosphereEstimate{0.3, 6.5, true}));
  ASSERT_NE(find<QWidget>("moonObscuredNote"), nullptr);
  shot("moon_exposure_forecast_cloud");
  // A manual clear sky replaces the forecast: no note and brighter settings.
  const ExposureTriple cloudy = page->tableExposures()[0];
  page->pickSkyCondition(SkyCondition::clear);
  settle();
  EXPECT_EQ(find<QWidget>("moonObscuredNote"), nullptr);
  // cloudy is a copy taken before the pick, so the rebuild doesn't change it. A clear sky dims the
  // Moon less, hence the shorter time.
  EXPECT_LT(page->tableExposures()[0].shutterSeconds, cloudy.shutterSeconds);
  // A chosen cloudy sky is offered by no chip, "Auto (forecast)" included.
  page->pickSkyCondition(SkyCondition::cloudy);
  settle();
  const auto chips = find<QWidget>("skyConditionPicker")->findChildren<QPushButton*>();
  ASSERT_EQ(chips.size(), 5);
  for (const QPushButton* chip : chips) EXPECT_FALSE(chip->isChecked()) << chip->text().toStdString();
  // Without a manual choice the forecast counts again: the note returns and the first chip is the
  // checked one.
  page->pickSkyCondition(std::nullopt);
  settle();
  EXPECT_NE(find<QWidget>("moonObscuredNote"), nullptr);
  EXPECT_TRUE(find<QWidget>("skyConditionPicker")->findChildren<QPushButton*>().front()->isChecked());
}

TEST_F(MoonExposurePageTest, AFailedForecastLeavesTheClearSkyAndIsNotRetried) {
  int asked = 0;
  eclipseForecastHooksPort.fill({.fetchAtmosphereEstimate = [&asked](std::int64_t, double, double)
                                     -> QCoro::Task<std::optional<AtmosphereEstimate>> {
                                   ++asked;
                                   co_return std::nullopt;
                                 }});
  MoonExposurePage* page = open(kFullMoonNight);
  // A rebuild after the empty answer must not ask again; otherwise a failing forecast would be
  // requested on each rebuild.
  page->rebuild();
  settle();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(page->state().forecastAtmosphere);
  EXPECT_EQ(moonPageAtmosphere(page->state()), kClearSkyAtmosphere);
  EXPECT_EQ(find<QWidget>("moonObscuredNote"), nullptr);
}

TEST_F(MoonExposurePageTest, AnAnswerAfterThePageClosedChangesNothing) {
  bool answered = false;
  // The sleep keeps the request open while the page is deleted. A coroutine lambda reaches its
  // captures through its closure, so the closure must outlive the wait; the port is cleared only
  // in TearDown, after the answer has come.
  eclipseForecastHooksPort.fill({.fetchAtmosphereEstimate = [&answered](std::int64_t, double, double)
                                     -> QCoro::Task<std::optional<AtmosphereEstimate>> {
                                   co_await QCoro::sleepFor(30ms);
                                   answered = true;
                                   co_return AtmosphereEstimate{0.3, 6.5, true};
                                 }});
  MoonExposurePage* page = open(kFullMoonNight);
  delete page;
  // settle doesn't wait for timers, so the loop runs here until the 30 ms have passed. The settle
  // after it runs what the answer has queued, now that the page is gone.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return answered; }));
  settle();
  EXPECT_EQ(find<QWidget>("moonExposurePage"), nullptr);
}

TEST_F(MoonExposurePageTest, AChosenAltitudeStaysWhileTheMoonMoves) {
  MoonExposurePage* page = open(kFullMoonNight);
  page->pickAltitude(70);
  EXPECT_TRUE(page->state().altitudeChosen);
  // Three hours move the Moon, and an altitude not chosen by hand would follow it.
  common::PlanningContext::instance().applyPlanningTime(kFullMoonNight.add(base::Duration::hours(3)));
  settle();
  EXPECT_EQ(page->state().altitude, 70);
  // The table's first row is the full Moon: phase angle 0 and lit fraction 1, here at the chosen
  // 70°.
  const double ev = moonEv(70, 0, 1);
  EXPECT_EQ(page->tableExposures()[0], solveExposureForEv(100, ev, 8));
}

}  // namespace
}  // namespace orvane::planning
