/*
 * Drives the auto exposure timelapse sheet inside the started application and checks its texts,
 * colours, enabled states and route result. A test picks the camera by filling the timelapse
 * camera port, or leaves the application's own port in place, and then opens the sheet by route
 * name. Camera answers come from two completers the fixture holds, so a test can look at the sheet
 * while a read or shot is still pending and then complete it. After each change the test pumps the
 * loop before it looks at the widgets again. TearDown answers what is pending, closes the sheet
 * and resets the shared exposure settings.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "common/settings/exposure_settings.h"
#include "planning/exposure/timelapse/ports.h"
#include "planning/exposure/timelapse/ui/adaptive_timelapse_panel.h"
#include "planning/exposure/timelapse/ui/auto_exposure_timelapse_route.h"
#include "planning/exposure/timelapse/ui/camera_state_card.h"
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"
#include "planning/exposure/timelapse/ui/panel_action_bar.h"
#include "planning/exposure/timelapse/ui/pretest_result_card.h"
#include "planning/exposure/timelapse/ui/ramping_range_editor.h"
#include "planning/exposure/timelapse/ui/ramping_ranges_card.h"
#include "planning/exposure/timelapse/ui/readiness_chip.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using camera::CameraBrand;
using P = TimelapseExposurePriority;

// Passes the exposure mode and focus checks, so jpegReturn alone decides whether a supported brand
// is left with a blocker. The half second at f/5.6 and ISO 400 is what the camera card is later
// expected to print.
CameraExposureReadiness manualCamera(bool jpegReturn) {
  return CameraExposureReadiness{.currentExposure = CameraExposure{.iso = 400, .fNumber = 5.6, .shutterSeconds = 0.5},
                                 .exposureModeName = "M",
                                 .manualExposure = true,
                                 .focusModeName = "MF",
                                 .manualFocus = true,
                                 .jpegPhotoReturn = jpegReturn};
}

// Encodes a real picture because the result card has to decode the bytes into a pixmap;
// placeholder text would leave it without an image. The 320 by 200 size matches the measurement
// that the test shot reports.
std::string smallJpeg() {
  QImage image(320, 200, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    // The gradient stays inside the 0 to 255 channel range: the last row, y = 199, gives 239, 179
    // and 226.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 + y, 80 + y / 2, 160 + y / 3));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes.toStdString();
}

// The sheet opened by its route name in the started application, with a
// camera whose answers each test gives.
class AutoExposureTimelapseRouteTest : public orvane::testing::AppStartTest {
 protected:
  // Must run before open(), since the sheet asks the port for its camera. The lambdas capture the
  // fixture, so the port fill has to end before the fixture does; TearDown resets it.
  void useCamera(CameraBrand brand, std::string name) {
    port_.emplace(timelapseCameraPort, [this, brand, name](TimelapseCameraPort& port) {
      port.connectedCamera = [this, brand, name]() -> std::optional<AdaptiveTimelapseCamera> {
        AdaptiveTimelapseCamera camera;
        camera.brand = brand;
        camera.brandName = name;
        camera.readReadiness = [this]() -> QCoro::Task<CameraExposureReadiness> {
          // The local copy shares ownership of the completer, which keeps it alive for as long as
          // this coroutine is suspended on it.
          auto answer = read;
          co_return co_await *answer;
        };
        // The pretest request is ignored: whatever is asked for, the result is the one the test
        // completes shot with.
        camera.takePretest = [this](AdaptiveJpegPretest) -> QCoro::Task<JpegPretestResult> {
          auto answer = shot;
          co_return co_await *answer;
        };
        return camera;
      };
    });
  }
  void noCamera() {
    // Puts a default-constructed port in place, which hides any camera the application itself
    // could offer.
    port_.emplace(timelapseCameraPort, [](TimelapseCameraPort& port) { port = {}; });
  }
  // Runs the loop with the clock moving: busy spinners keep turning, so the
  // fixture's settle (which waits for every animation to end) cannot be used
  // while the camera is being read.
  void pump() {
    // One call moves the clock 20 × 16 ms = 320 ms. It is a fixed amount of progress, not a wait
    // for a condition, so slower work needs repeated calls.
    for (int i = 0; i < 20; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Objects released with deleteLater are destroyed here explicitly, so later lookups by name
      // do not find widgets that were already dropped.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The returned pointer is null when no sheet was found, because casting a null QWidget pointer
  // keeps it null; tests assert on that before they go on. The interval is in seconds and shows up
  // in the card title and the shutter limit.
  AdaptiveTimelapsePanel* open(nlohmann::json arguments = {{"intervalSeconds", 10}}) {
    // The task is kept in the fixture because it finishes when the route closes, long after this
    // method has returned.
    opening_.emplace(root->navigator().pushNamed(kAutoExposureTimelapseRoute, arguments));
    pump();
    return static_cast<AdaptiveTimelapsePanel*>(root->findChild<QWidget*>(QStringLiteral("adaptiveTimelapsePanel")));
  }
  void TearDown() override {
    // Answer what is still waiting, so no read or shot outlives the test.
    if (!read->isCompleted()) read->complete(CameraExposureReadiness{});
    if (!shot->isCompleted()) shot->complete(JpegPretestResult{});
    // The sheet is closed and the loop pumped first, so the route's task can finish and the
    // widgets can go while the port and the completers still exist. The task and the port fill are
    // dropped after that, and the base class tears down last.
    root->navigator().pop();
    pump();
    opening_.reset();
    port_.reset();
    // These settings are shared beyond a single sheet. Without the reset, the 15 second limit set
    // in one test would replace the 30 second maximum another test expects.
    common::exposureSettings().resetForTesting();
    orvane::testing::AppStartTest::TearDown();
  }
  // The views have no meta-object of their own, so they are found by name.
  static std::vector<RangeSummaryRow*> summaryRows(AdaptiveTimelapsePanel* panel) {
    // The tests index the result as shutter, aperture and ISO. It is empty while the ranges editor
    // is open, and the list has to be fetched again after a change rather than kept.
    std::vector<RangeSummaryRow*> rows;
    for (QWidget* row : panel->rangesCard()->findChildren<QWidget*>(QStringLiteral("rangeSummaryRow")))
      rows.push_back(static_cast<RangeSummaryRow*>(row));
    return rows;
  }
  QString barMessage(AdaptiveTimelapsePanel* panel) const {
    // The bar may have no message at all; that case reads as an empty string, so a comparison
    // fails instead of dereferencing null.
    QLabel* message = panel->actionBar()->message();
    return message ? message->text() : QString();
  }
  QString barLabel(AdaptiveTimelapsePanel* panel) const {
    return panel->actionBar()->findChild<QLabel*>(QStringLiteral("panelActionLabel"))->text();
  }

  // A completer delivers one answer, so a test completes it once at most and TearDown checks
  // isCompleted() before it fills in a default.
  std::shared_ptr<platform::Completer<CameraExposureReadiness>> read =
      std::make_shared<platform::Completer<CameraExposureReadiness>>();
  std::shared_ptr<platform::Completer<JpegPretestResult>> shot =
      std::make_shared<platform::Completer<JpegPretestResult>>();

 private:
  // Empty until useCamera() or noCamera() fills it. A test that calls neither runs against the
  // port the application set up at start.
  std::optional<orvane::testing::ScopedPortFill<TimelapseCameraPort>> port_;
  std::optional<QCoro::Task<nlohmann::json>> opening_;
};

// A missing camera ends in the same blocker as a failed read. The button stays enabled as a retry,
// and the title shows a dash where the brand would be.
TEST_F(AutoExposureTimelapseRouteTest, WithoutACameraTheSheetSaysItCouldNotReadOne) {
  noCamera();
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->state().blocker(), PreparationBlocker::probeFailed);
  EXPECT_EQ(barMessage(panel),
            QStringLiteral("Could not read the camera's exposure settings. Check the connection and try again."));
  EXPECT_EQ(barLabel(panel), QStringLiteral("Check Camera Again"));
  EXPECT_TRUE(panel->actionBar()->button()->isEnabled());
  EXPECT_EQ(panel->cameraCard()->findChild<QLabel*>(QStringLiteral("cameraStateTitle"))->text(),
            QStringLiteral("— · One every 10s"));
  snapshot("auto_exposure_timelapse_no_camera");
}

// Neither port helper is called here, so the sheet goes through the application's own port to the
// shared connection manager, with a virtual camera at the other end.
TEST_F(AutoExposureTimelapseRouteTest, TheStartedAppsSheetReadsTheConnectedCamera) {
  camera::CameraConnectionManager& manager = camera::CameraConnectionManager::instance();
  orvane::testing::runTask(manager.connectWithDriver(
      [] { return std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera"); },
      camera::CameraLink::usb));
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  // The real read takes an unknown number of loop turns. The loop stops as soon as reading ends
  // and gives up after 100 pumps, which is 32 seconds of the test clock.
  for (int round = 0; round < 100 && panel->state().readingCamera(); ++round) pump();
  const std::optional<CameraExposureReadiness>& readiness = panel->state().readiness();
  ASSERT_TRUE(readiness);
  // The virtual body starts at ISO 400, f/8 and 1/125 s, with no exposure mode.
  ASSERT_TRUE(readiness->currentExposure);
  EXPECT_EQ(readiness->currentExposure->iso, 400);
  EXPECT_DOUBLE_EQ(readiness->currentExposure->fNumber, 8);
  EXPECT_DOUBLE_EQ(readiness->currentExposure->shutterSeconds, 1.0 / 125);
  // The read itself succeeded, so the blocker is the missing manual mode and not probeFailed.
  EXPECT_EQ(panel->state().blocker(), PreparationBlocker::manualExposure);
  EXPECT_EQ(panel->cameraCard()->findChild<QLabel*>(QStringLiteral("cameraStateTitle"))->text(),
            QStringLiteral("Sony · One every 10s"));
  snapshot("auto_exposure_timelapse_connected_camera");
  // The manager is a single shared instance that outlives the test, so the camera has to be
  // disconnected here or later tests would find it.
  orvane::testing::runTask(manager.disconnectAllCameras());
}

// Nothing completes the read until the checks are over, so the sheet stays in its reading state
// however often the loop is pumped.
TEST_F(AutoExposureTimelapseRouteTest, WhileReadingEveryChipIsGreyAndTheButtonWaits) {
  useCamera(CameraBrand::sony, "Sony");
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->state().readingCamera());
  for (ReadinessChip* chip : {panel->cameraCard()->exposureModeChip(), panel->cameraCard()->focusModeChip(),
                              panel->cameraCard()->photoReturnChip()}) {
    // An empty state means not known yet, which differs from false, the state of a check that
    // failed.
    EXPECT_EQ(chip->state(), std::nullopt);
  }
  EXPECT_EQ(panel->cameraCard()->exposureModeChip()->iconName(), "help_outline");
  EXPECT_EQ(panel->cameraCard()->photoReturnChip()->iconName(), "photo");
  EXPECT_EQ(barLabel(panel), QStringLiteral("Matched JPEG Pretest Unavailable"));
  EXPECT_FALSE(panel->actionBar()->button()->isEnabled());
  EXPECT_NE(panel->actionBar()->findChild<QWidget*>(QStringLiteral("panelActionBusy")), nullptr);
  EXPECT_EQ(barMessage(panel), QStringLiteral("Reading aperture, ISO, and shutter settings from the camera…"));
  snapshot("auto_exposure_timelapse_reading");
  // Answers the pending read so the sheet leaves its busy state before teardown.
  read->complete(manualCamera(true));
  pump();
}

// The answer is the same one that leaves a Sony without a blocker, which shows that the brand
// alone decides. Checking again could not change that, and the button is disabled.
TEST_F(AutoExposureTimelapseRouteTest, AFujifilmIsUnsupportedWhateverItSays) {
  useCamera(CameraBrand::fuji, "Fujifilm");
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  read->complete(manualCamera(true));
  pump();
  EXPECT_EQ(panel->state().blocker(), PreparationBlocker::unsupportedBrand);
  EXPECT_TRUE(barMessage(panel).startsWith(QStringLiteral("Auto Exposure Timelapse is limited to verified Sony")));
  // The colour is read from the label's palette. An unsupported brand uses the bad status colour,
  // while the Canon case, which can be checked again, uses caution.
  EXPECT_EQ(panel->actionBar()->message()->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(panel).colors().statusBad);
  EXPECT_EQ(barLabel(panel), QStringLiteral("Matched JPEG Pretest Unavailable"));
  EXPECT_FALSE(panel->actionBar()->button()->isEnabled());
}

// The answer differs from the passing one in jpegPhotoReturn alone, so the exposure mode chip
// still reads true while the photo return chip reads false.
TEST_F(AutoExposureTimelapseRouteTest, ACanonWithoutMatchedJpegsAsksToCheckAgain) {
  useCamera(CameraBrand::canon, "Canon");
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  read->complete(manualCamera(false));
  pump();
  EXPECT_TRUE(barMessage(panel).startsWith(QStringLiteral("This camera path has not yet verified")));
  EXPECT_EQ(panel->actionBar()->message()->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(panel).colors().statusCaution);
  EXPECT_EQ(barLabel(panel), QStringLiteral("Check Camera Again"));
  EXPECT_EQ(panel->cameraCard()->photoReturnChip()->text(), QStringLiteral("No matched photo return"));
  // The chip's state is an optional, and an empty one does not equal false. This therefore also
  // proves that the check was made.
  EXPECT_EQ(panel->cameraCard()->photoReturnChip()->state(), false);
  EXPECT_EQ(panel->cameraCard()->exposureModeChip()->state(), true);
}

// Follows one pretest from ready, through the running shot, to the result card, and then changes
// the subject to see the result dropped.
TEST_F(AutoExposureTimelapseRouteTest, ATestShotShowsItsResultAndMoonsetDiscardsIt) {
  useCamera(CameraBrand::sony, "Sony");
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  read->complete(manualCamera(true));
  pump();
  EXPECT_EQ(panel->state().blocker(), std::nullopt);
  EXPECT_EQ(barLabel(panel), QStringLiteral("Test Shot & Check"));
  EXPECT_EQ(panel->cameraCard()->findChild<QLabel*>(QStringLiteral("cameraStateExposure"))->text(),
            QStringLiteral("0.5\" · f/5.6 · ISO 400"));
  auto summaries = summaryRows(panel);
  ASSERT_EQ(summaries.size(), 3);
  // The 10 second interval is shorter than the saved 30 second maximum, so the row shows the
  // shorter limit and mentions the saved one.
  EXPECT_EQ(summaries[0]->value(), QStringLiteral("1/8000–10\" for this interval · saved max 30\""));

  QTest::mouseClick(panel->actionBar()->button(), Qt::LeftButton);
  pump();
  // The shot completer is still open, so the sheet is held in the middle of the pretest here.
  EXPECT_EQ(barLabel(panel), QStringLiteral("Taking Test Shot…"));
  EXPECT_FALSE(panel->cameraCard()->refreshButton()->isEnabled()) << "no refresh while the pretest runs";
  // The numbers are picked for the details line: 6400 of 64000 pixels is 10.00%, and the highest
  // of 255, 240 and 250 is 255. The clipped flag turns the card to the caution colour although the
  // shot succeeded.
  shot->complete(JpegPretestResult{AdaptiveTimelapseJpegPretestStatus::success, smallJpeg(),
                                   JpegPretestMeasurement{.width = 320,
                                                          .height = 200,
                                                          .highlightsClipped = true,
                                                          .p99Red = 255,
                                                          .p99Green = 240,
                                                          .p99Blue = 250,
                                                          .clippedPixels = 6400,
                                                          .pixels = 64000}});
  pump();
  ASSERT_NE(panel->resultCard(), nullptr);
  EXPECT_EQ(panel->resultCard()->color(), platform::ui::Theme::of(panel).colors().statusCaution);
  ASSERT_NE(panel->resultCard()->image(), nullptr);
  // A non-null pixmap proves that the returned bytes were decoded, not merely that an image label
  // was created.
  EXPECT_FALSE(panel->resultCard()->image()->pixmap().isNull());
  EXPECT_EQ(barLabel(panel), QStringLiteral("Retake & Check"));
  QTest::mouseClick(panel->resultCard()->detailsToggle(), Qt::LeftButton);
  pump();
  ASSERT_NE(panel->resultCard()->details(), nullptr);
  EXPECT_EQ(panel->resultCard()->details()->text(),
            QStringLiteral("Returned JPEG: 320 × 200 · RGB highlight code 255/255 · clipped pixels 10.00%"));
  EXPECT_EQ(panel->resultCard()->detailsToggle()->text(), QStringLiteral("Hide JPEG Details"));
  panel->scrollArea()->ensureWidgetVisible(panel->resultCard()->details());
  pump();
  snapshot("auto_exposure_timelapse_result");

  // Sets the subject on the state directly instead of through the tile. The old result no longer
  // applies, and both tiles have to follow the new subject.
  panel->state().setSubject(TimelapseSubject::moonset);
  pump();
  EXPECT_EQ(panel->resultCard(), nullptr);
  // Button text writes a literal ampersand as two, since a single one marks a shortcut key; the
  // pair is folded back before comparing.
  EXPECT_TRUE(panel->prioritiesTile()->text().replace("&&", "&").startsWith(QStringLiteral("Sky & Clouds · Moon")));
  EXPECT_TRUE(panel->subjectTile()->text().startsWith(QStringLiteral("Moonset")));
}

// With a 60 second interval the saved 30 second maximum is not cut, so the shutter row shows the
// plain range without a note.
TEST_F(AutoExposureTimelapseRouteTest, TheSunPriorityWarnsAndTheRangesEditorToggles) {
  useCamera(CameraBrand::nikon, "Nikon");
  AdaptiveTimelapsePanel* panel = open({{"intervalSeconds", 60}});
  ASSERT_NE(panel, nullptr);
  read->complete(manualCamera(true));
  pump();
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("solarWarning")), nullptr);
  // The set replaces the earlier priorities. The warning was absent before this call, so its
  // appearance is due to the sun.
  panel->state().setPriorities({P::skyAndClouds, P::sun});
  pump();
  EXPECT_NE(panel->findChild<QLabel*>(QStringLiteral("solarWarning")), nullptr);
  auto summaries = summaryRows(panel);
  ASSERT_EQ(summaries.size(), 3);
  EXPECT_EQ(summaries[0]->value(), QStringLiteral("1/8000–30\""));
  EXPECT_EQ(summaries[1]->value(), QStringLiteral("f/2.8–f/22 · prefer f/8"));
  EXPECT_EQ(summaries[2]->value(), QStringLiteral("100–25600 · preferred ≤6400"));
  // The card follows the shared settings.
  common::setLongestShutter(15);
  // Both values go to the shared settings and not to the panel. The preferred f/8 stays because it
  // still lies between f/4 and f/22.
  common::setWidestAperture(4);
  pump();
  summaries = summaryRows(panel);
  ASSERT_EQ(summaries.size(), 3);
  EXPECT_EQ(summaries[0]->value(), QStringLiteral("1/8000–15\""));
  EXPECT_EQ(summaries[1]->value(), QStringLiteral("f/4–f/22 · prefer f/8"));
  EXPECT_EQ(panel->rangesCard()->headerActionText(), QStringLiteral("Adjust"));
  QWidget* header = panel->rangesCard()->header();
  QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
  pump();
  EXPECT_TRUE(panel->state().rangesEditorOpen());
  EXPECT_EQ(panel->rangesCard()->headerActionText(), QStringLiteral("Done"));
  // The editor takes the place of the summary rows, so none may be left while it is open.
  EXPECT_TRUE(summaryRows(panel).empty());
  auto* editor = static_cast<RampingRangeEditor*>(panel->rangesCard()->findChild<QWidget*>(
      QStringLiteral("rampingRangeEditor")));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("exposureRampHeader"))->text(), QStringLiteral("Exposure ramp"));
  EXPECT_EQ(editor->longestShutter()->currentText(), QStringLiteral("15\""));
  const int f16 = editor->narrowestAperture()->findText(QStringLiteral("f/16"));
  // findText returns -1 for a missing entry, and selecting -1 would clear the combo box, so the
  // entry is checked first.
  ASSERT_GE(f16, 0);
  panel->scrollArea()->ensureWidgetVisible(editor);
  pump();
  snapshot("auto_exposure_timelapse_ranges_editor");
  editor->narrowestAperture()->setCurrentIndex(f16);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user.
  // Without this line the editor would not see a user's selection.
  emit editor->narrowestAperture()->activated(f16);
  pump();
  // The choice reaches the shared settings at once, before Done is clicked.
  EXPECT_EQ(common::exposureSettings().narrowestAperture.value(), 16);
  // The header is fetched again instead of reusing the earlier pointer, so the click does not
  // depend on that widget having survived the switch to the editor.
  header = panel->rangesCard()->header();
  QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
  pump();
  summaries = summaryRows(panel);
  ASSERT_EQ(summaries.size(), 3);
  EXPECT_EQ(summaries[1]->value(), QStringLiteral("f/4–f/16 · prefer f/8"));
}

TEST_F(AutoExposureTimelapseRouteTest, UntickingEveryPriorityDisablesDone) {
  noCamera();
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->prioritiesTile(), Qt::LeftButton);
  pump();
  auto* sheet = static_cast<ExposurePrioritiesSheet*>(root->findChild<QWidget*>(QStringLiteral("exposurePrioritiesSheet")));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->doneButton()->isEnabled());
  // Clearing this one box is enough to disable Done, so it was the only priority ticked when the
  // sheet opened.
  sheet->checkBox(P::skyAndClouds)->setChecked(false);
  EXPECT_FALSE(sheet->doneButton()->isEnabled());
  snapshot("auto_exposure_timelapse_priorities_empty");
  sheet->checkBox(P::cityLights)->setChecked(true);
  sheet->checkBox(P::foregroundDetail)->setChecked(true);
  EXPECT_TRUE(sheet->doneButton()->isEnabled());
  QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
  pump();
  // City lights was ticked first, yet the tile names foreground detail first: the text does not
  // follow the order of the clicks.
  EXPECT_EQ(panel->state().priorities(), (std::set<P>{P::foregroundDetail, P::cityLights}));
  EXPECT_TRUE(panel->prioritiesTile()->text().startsWith(QStringLiteral("Foreground Detail · City Lights")));
}

TEST_F(AutoExposureTimelapseRouteTest, TheInformationButtonExplainsAndPreviewClosesForTheCameraPreview) {
  noCamera();
  AdaptiveTimelapsePanel* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->infoButton()->toolTip(), QStringLiteral("How This Works"));
  QTest::mouseClick(panel->infoButton(), Qt::LeftButton);
  pump();
  QWidget* dialog = root->findChild<QWidget*>(QStringLiteral("howThisWorksDialog"));
  ASSERT_NE(dialog, nullptr);
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  // The labels are checked by position, with the title first and the build's limitation last, so
  // adding a label to the dialog means updating these indexes.
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts[0], QStringLiteral("How This Works"));
  EXPECT_TRUE(texts[4].startsWith(QStringLiteral("This build supports one matched test shot only.")));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("howThisWorksClose")), Qt::LeftButton);
  pump();
  EXPECT_EQ(root->findChild<QWidget*>(QStringLiteral("howThisWorksDialog")), nullptr);

  // The camera remote shows its preview when the sheet closes with "preview".
  auto closing = root->navigator().pushNamed(kAutoExposureTimelapseRoute, {{"intervalSeconds", 5}});
  // This second sheet opens while the first is still there. Its task stays in the test because its
  // result is checked, and TearDown later closes the first sheet.
  pump();
  auto panels = root->findChildren<QWidget*>(QStringLiteral("adaptiveTimelapsePanel"));
  ASSERT_FALSE(panels.isEmpty());
  // Both sheets carry the same object name, and the last match is the one opened most recently.
  auto* second = static_cast<AdaptiveTimelapsePanel*>(panels.last());
  auto* preview = second->findChild<QPushButton*>(QStringLiteral("focusPreviewButton"));
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview, Qt::LeftButton);
  pump();
  // The task can finish because the preview button closed its route; the value it yields is what
  // the caller of the route receives.
  EXPECT_EQ(orvane::testing::runTask(std::move(closing)), nlohmann::json("preview"));
}

}  // namespace
}  // namespace orvane::planning
