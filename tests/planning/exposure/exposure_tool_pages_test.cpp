/*
 * Opens the exposure calculator, the light meter and their sheets as real widgets, operates them
 * by clicks or through their state, and checks the texts and child widgets that result. openCard
 * finds a page through the tool card catalogue, show puts it in the shared window, and settle lets
 * pending rebuilds and deletions finish before anything is read. Labels are looked up by object
 * name and compared in English, so the window gets its messages before a page is placed in it. The
 * exposure settings are shared by the tests and reset around them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "home/front_page/tool_card_catalogue.h"
#include "planning/exposure/exposure_calculator_page_state.h"
#include "planning/exposure/ui/exposure_calculator_page.h"
#include "planning/exposure/ui/light_meter_page.h"
#include "planning/exposure/ui/scene_preset_block.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "planning/planning_module.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::exposureSettings;
using orvane::testing::runLoopUntil;

class ExposureToolPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exposureSettings().resetForTesting();
    common::markHomeScreenStateCreated();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(440, 1100);
    planning::registerPlanningModule();
  }
  void TearDown() override { exposureSettings().resetForTesting(); }

  // The page the front page's tool card opens.
  template <typename Page>
  Page* openCard(const char* id) {
    const home::ToolCardEntry* entry = home::findToolCard(id);
    // ASSERT needs a void function, so a missing card is reported with EXPECT and the caller
    // checks the returned pointer.
    EXPECT_NE(entry, nullptr) << id;
    if (!entry) return nullptr;
    auto* page = dynamic_cast<Page*>(entry->page());
    EXPECT_NE(page, nullptr) << id;
    if (page) show(page);
    return page;
  }
  void show(QWidget* page) {
    // The window becomes the owner: a page made with new is freed with it if a test stops early,
    // and a page on the stack leaves its parent when it is destroyed first.
    page->setParent(&window);
    page->resize(window.size());
    window.show();
    page->show();
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      // processEvents alone does not carry out deleteLater requests here, so they are delivered by
      // hand. A rebuild or a deletion can post more events, hence several rounds.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void snapshot(QWidget& page, const char* name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/exposure_snapshots");
    QDir().mkpath(dir);
    // Only the saving is checked; the picture is not compared with a stored one.
    EXPECT_TRUE(page.grab().save(dir + "/" + name + ".png")) << name;
  }
  template <class T = QWidget>
  static T* find(QWidget& page, const char* name) {
    return page.findChild<T*>(QString::fromLatin1(name));
  }
  static QString text(QWidget& page, const char* name) {
    auto* label = find<QLabel>(page, name);
    // A missing label gives a text that no expectation here uses, so the comparison fails instead
    // of dereferencing null.
    return label ? label->text() : QStringLiteral("<none>");
  }
  static void tap(QWidget* widget) {
    // A failed ASSERT returns from tap only; the calling test goes on without the click.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
    settle();
  }

  QWidget window;
};

TEST_F(ExposureToolPagesTest, TheCalculatorCardShowsTheSharedExposureAndThePresets) {
  auto* page = openCard<ExposureCalculatorPage>("exposure_calculator");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(runLoopUntil([&] { return page->state().restored(); }));
  settle();
  EXPECT_EQ(text(*page, "presetTileLabel"), QStringLiteral("No preset"));
  EXPECT_NE(find(*page, "photoReadButton"), nullptr);
  snapshot(*page, "exposure_calculator_empty");

  common::setExposureApertureSnapped(2.8);
  page->state().applyScenePreset(*findScenePreset("milky_way_center"));
  settle();
  EXPECT_EQ(text(*page, "presetTileLabel"), QStringLiteral("Center of the milky way"));
  EXPECT_EQ(text(*page, "presetTileEv"), QStringLiteral("EV -8"));
  page->state().toggleEquivalentExpanded();
  settle();
  ASSERT_NE(find(*page, "solvedTile"), nullptr);
  EXPECT_EQ(find(*page, "solverShutter"), nullptr);  // the solved quantity has no picker
  EXPECT_NE(find(*page, "solverAperture"), nullptr);
  snapshot(*page, "exposure_calculator_preset");
  delete page;
}

TEST_F(ExposureToolPagesTest, TheChooserListsAFilterAndAppliesATappedRow) {
  ExposureCalculatorPage page;
  show(&page);
  ASSERT_TRUE(runLoopUntil([&] { return page.state().restored(); }));
  // Setting the key directly marks a row as chosen without going through applyScenePreset.
  page.state().presetKey = "lunar_total_d2";
  // The chooser uses the page's state, so it is declared after the page and destroyed before it.
  ScenePresetChooser chooser(page.state(), &window);
  chooser.resize(420, 700);
  chooser.chooseFilter(ScenePresetFilter::lunar);
  settle();
  const std::vector<ScenePresetRow*> rows = chooser.rows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0]->preset().key, "lunar_full_moon");
  EXPECT_TRUE(rows[9]->chosen());
  EXPECT_EQ(platform::Preferences::instance().getInt("exp.evfilter"), 1);
  chooser.show();
  snapshot(chooser, "scene_preset_chooser");
  tap(rows[0]);
  EXPECT_EQ(page.state().presetKey, "lunar_full_moon");
  EXPECT_EQ(exposureSettings().iso.value(), 100);
}

// A sensor the test feeds.
struct TestSensor {
  // Copies of this stream are handed out, and values added here must reach them.
  platform::Stream<double> stream;
  LightMeterServices services() {
    // Starts from the default services and replaces the sensor, the screen lock and the place with
    // fixed answers. The stream closure holds this, so the sensor must outlive the page that uses
    // it.
    LightMeterServices services = defaultLightMeterServices();
    services.ambientLightStream = [this] { return stream; };
    services.keepScreenOn = [](bool) {};
    services.latitude = [] { return 47.37; };
    services.longitude = [] { return 8.54; };
    services.planningContextReady = [] { return true; };
    return services;
  }
};

TEST_F(ExposureToolPagesTest, TheLightMeterCardOnThisDesktopSaysTheSensorIsMissing) {
  auto* page = openCard<LightMeterPage>("light_meter_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(*page, "readingCaption"), QStringLiteral("Tap to start"));
  snapshot(*page, "light_meter_empty");
  tap(find(*page, "readingArea"));
  ASSERT_TRUE(runLoopUntil([&] { return page->state().errorCode.has_value(); }));
  settle();
  EXPECT_EQ(text(*page, "readingError"), QStringLiteral("Light sensor not available on this device."));
  snapshot(*page, "light_meter_not_available");
  delete page;
}

TEST_F(ExposureToolPagesTest, TheLightMeterShowsTheReadingTheLogAndTheSolver) {
  TestSensor sensor;
  auto* page = new LightMeterPage(sensor.services());
  show(page);
  EXPECT_EQ(find(*page, "solveSection"), nullptr);  // before any reading
  tap(find(*page, "readingArea"));
  EXPECT_TRUE(page->state().meteringActive);
  sensor.stream.add(12345);
  settle();
  EXPECT_EQ(text(*page, "luxValue"), QStringLiteral("12.3k"));
  EXPECT_EQ(text(*page, "sceneLine"), QStringLiteral("Bright overcast"));
  ASSERT_NE(find(*page, "solveSection"), nullptr);
  EXPECT_EQ(find(*page, "light-meter-shutter-wheel"), nullptr);  // the shutter is solved
  EXPECT_NE(find(*page, "light-meter-iso-wheel"), nullptr);

  page->state().saveCalibrationOffset(0.5);
  // With the usual EV = log2(lux / 2.5), 1000 lux gives 8.64; the offset of 0.5 makes it 9.14,
  // shown as 9.1.
  sensor.stream.add(1000);
  settle();
  EXPECT_EQ(text(*page, "evLine"), QStringLiteral("EV 9.1 (+0.5 corr.)"));
  EXPECT_EQ(text(*page, "calibrationLabel"), QStringLiteral("Offset +0.5 EV"));

  tap(find(*page, "recordButton"));
  EXPECT_TRUE(page->state().recording);
  for (int i = 0; i < 6; ++i) {
    sensor.stream.add(1000.0 + 300 * i);
    // Each sample is taken right after its value is added, so the log follows 1000 to 2500 lux.
    // These six calls and one reading logged when recording starts make the seven expected below.
    page->state().takeLogSample();
  }
  settle();
  ASSERT_NE(find(*page, "lightMeterHistoryChart"), nullptr);
  EXPECT_EQ(text(*page, "recordCount"), QStringLiteral("7 readings recorded"));
  EXPECT_EQ(text(*page, "chartHint"), QStringLiteral("EV line with Sun and Moon altitude · 50 point scale"));
  snapshot(*page, "light_meter_recording");

  // A sensor error: the reading area says why; the log stays.
  sensor.stream.addError(std::make_exception_ptr(platform::PlatformError("PERMISSION_DENIED", "denied")));
  settle();
  // The text follows the error code, not the platform the test runs on.
  EXPECT_EQ(text(*page, "readingError"), QStringLiteral("Camera permission required for light metering on iOS."));
  EXPECT_EQ(page->state().readings.size(), 7u);
  snapshot(*page, "light_meter_error");
  delete page;
}

TEST_F(ExposureToolPagesTest, CalibrationSheetRowsAndTheOffsetTheyGive) {
  // A reading of EV 11.3 with no offset against "Shade / overcast" (EV 12).
  EXPECT_NEAR(calibrationOffsetFor(12, 11.3, 0), 0.7, 1e-12);
  // The shown EV already contains the current offset: 11.8 with 0.5 is 11.3 raw, and reaching 15
  // takes 15 − 11.3 = 3.7.
  EXPECT_NEAR(calibrationOffsetFor(15, 11.8, 0.5), 3.7, 1e-12);
  int chosen = 0;
  // The sheet reports the EV of the chosen scene, 12, and not an offset; the row only previews the
  // difference 12 − 11.3 = 0.7.
  CalibrationSheet sheet(&window, 11.3, [&](int ev) { chosen = ev; });
  QWidget* shade = sheet.findChild<QWidget*>(QStringLiteral("calibrationScene12"));
  ASSERT_NE(shade, nullptr);
  auto* difference = shade->findChild<QLabel*>(QStringLiteral("difference"));
  ASSERT_NE(difference, nullptr);
  EXPECT_EQ(difference->text(), QStringLiteral("+0.7 EV"));
  sheet.resize(420, 300);
  sheet.show();
  tap(shade);
  EXPECT_EQ(chosen, 12);
}

}  // namespace
}  // namespace orvane::planning
