/*
 * Drives the offline download flow through real widgets and checks what a user would see. A test
 * usually sets the region and step in the shared flow state, opens the sheet, clicks or calls it,
 * pumps, and then compares the step, visible labels, sheet height and published download job.
 * Changes arrive through queued work and a manual clock, so a check normally comes after pump(),
 * settle() or pumpUntil(). Flow state, job, preferences and ports are process-wide, so anything
 * the fixture does not reset has to be put back by the test that changed it.
 */
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "map/engines/google_3d_auto_ground.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_download_controller.h"
#include "map/state/home_map_items.h"
#include "offline_flow_fixture.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/offline_regions/ports.h"
#include "user_data/offline_regions/ui/offline_area_picker_view.h"
#include "user_data/offline_regions/ui/offline_controls.h"
#include "user_data/offline_regions/ui/offline_download_chip_host.h"
#include "user_data/offline_regions/ui/offline_download_control.h"
#include "user_data/offline_regions/ui/offline_downloading_view.h"
#include "user_data/offline_regions/ui/offline_summary_view.h"

namespace orvane::user_data {
namespace {

using Step = OfflineFlowStep;

// The fields run north, south, east, west. Both sides are 0.3 degree long (45.5 - 45.2 and 10.4 -
// 10.1), and the grid and cell counts expected below follow from that size.
const OfflineRegion kRegion{45.5, 45.2, 10.4, 10.1};

class OfflineFlowSheetTest : public testing::OfflineFlowTest {
 protected:
  // Looked up afresh on each call, because closing and reopening the flow replaces the sheet; it
  // is null while the flow is closed.
  OfflineFlowSheet* sheet() const { return currentOfflineFlowSheet(); }
  // Gives an empty string when there is no sheet or no step view, so a comparison fails with a
  // message instead of dereferencing null.
  QString stepName() const { return sheet() && sheet()->stepView() ? sheet()->stepView()->objectName() : QString(); }
  // Matches part of the text of one visible label. Labels of hidden views are skipped, and a
  // sentence split over two labels would not be found.
  bool windowShows(const QString& text) const {
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text().contains(text)) return true;
    }
    return false;
  }
  // Finds by object name, type and visibility together, since a hidden view may still hold a
  // widget of the same name. Null means nothing visible matches, which the tests also use to prove
  // absence.
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* widget : window->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // A failed ASSERT leaves only this helper, so the calling test records the failure and goes on.
  // It uses pump() because a click may lead to a view with an endless spinner.
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    pump();
  }
  // Pumps until the condition holds (at most five seconds of turns).
  template <typename F>
  bool pumpUntil(F done) {
    // One pump comes first, so even a condition that already holds is judged after the queued work
    // has run.
    pump();
    for (int i = 0; i < 500 && !done(); ++i) {
      pump();
      // pump() moves only the manual clock; this wait gives real time to timers and work that
      // finish outside it.
      QTest::qWait(1);
    }
    // Asked once more, so a change made by the last turn still counts.
    return done();
  }
  // Needs an open sheet. Expected sheet heights are fractions of this value, not of the screen.
  double hostHeight() const { return sheet()->parentWidget()->height(); }
  // Joins the visible texts for failure messages, to show what was there instead of the expected
  // text.
  QString labels() const {
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->isVisible()) texts << label->text();
    }
    return texts.join(" | ");
  }
  // Reads the home map's shared items, so it tells whether the flow published its area to the map,
  // independently of the sheet.
  bool hasSelectedRegionShape() const {
    for (const auto& shape : map::homeMapItems().shapes()) {
      if (shape.id == "offline_selected_region") return true;
    }
    return false;
  }
};

// Walks the whole path once: entry, two refused confirmations, the summary, back, and close.
TEST_F(OfflineFlowSheetTest, TheEntryFramesConfirmsIntoTheSummaryGoesBackAndCloses) {
  enterOfflineFlow(home);
  pump();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::selectRegion);
  EXPECT_EQ(stepName(), "offline_area_picker");
  // The cast drops the fraction just as a whole-pixel widget height does; with a host 700 high,
  // 0.42 gives 294.
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.42 * hostHeight()));
  EXPECT_EQ(shown("offline_history_title"), nullptr) << "an empty history has no title";
  snapshot("select_area_empty");

  click(shown<QPushButton>("offline_region_confirm"));
  EXPECT_TRUE(windowShows("Move the map to select the area to go offline.")) << "no framed area";
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::selectRegion);
  // North and south are both 10, so the area has no height, while its width (19 to 20) is valid.
  // The refusal can therefore come only from the latitudes.
  flow.areaFrameRegion.setValue(OfflineRegion{10, 10, 20, 19});
  click(shown<QPushButton>("offline_region_confirm"));
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::selectRegion) << "north not above south";

  flow.areaFrameRegion.setValue(kRegion);
  click(shown<QPushButton>("offline_region_confirm"));
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::summary);
  EXPECT_EQ(stepName(), "offline_summary");
  EXPECT_EQ(flow.offlineSelectedRegion.value(), kRegion);
  EXPECT_TRUE(hasSelectedRegionShape());
  // The new step brings its own opening height: 0.6 of a host 700 high is 420, up from 294.
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.6 * hostHeight()));

  click(shown<QPushButton>("offline_sheet_back"));
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::selectRegion);
  EXPECT_FALSE(hasSelectedRegionShape()) << "only the summary and downloading steps draw the area";
  click(shown<QPushButton>("offline_sheet_trailing"));
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::none);
  EXPECT_EQ(sheet(), nullptr);
}

TEST_F(OfflineFlowSheetTest, DraggingStaysWithinBoundsAndTheSummaryKeepsItsHeight) {
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::summary);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  // Kept in a variable so that every later bound is measured against the same host height.
  const double screen = hostHeight();
  // A negative distance drags upwards. 5000 pixels is far more than the window is high, so the
  // result shows the upper limit and not the distance.
  sheet()->dragHandle(-5000);
  pump();
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.9 * screen));
  sheet()->dragHandle(5000);
  sheet()->endHandleDrag();
  pump();
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.18 * screen));
  // The preference holds the limited height as a double, before the cut to whole pixels; with a
  // host 700 high that is 126.
  EXPECT_EQ(platform::Preferences::instance().getDouble("offline_summary_sheet_height"), 0.18 * screen);
  flow.offlineFlowStep.setValue(Step::selectRegion);
  pump();
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.42 * screen)) << "other steps open at their own height";
  flow.offlineFlowStep.setValue(Step::summary);
  pump();
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.18 * screen)) << "the summary reopens at its dragged height";
}

TEST_F(OfflineFlowSheetTest, TheSummaryCountsTheChosenContentAndOpensWithAnEntrysChoices) {
  // Only the region and the markers-only choice are set; the other choices keep the entry's
  // defaults, which is how light pollution can be checked as on below.
  OfflineRegionHistoryEntry entry{.region = kRegion};
  entry.detailMarkersOnly = true;
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::selectRegion);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  sheet()->openHistoryEntry(entry);
  pump();
  // The cast doubles as a check that the history entry led to the summary step.
  auto* summary = dynamic_cast<OfflineSummaryView*>(sheet()->stepView());
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->selection().detailMarkersOnly);
  EXPECT_TRUE(summary->selection().lightPollution) << "light pollution is on from a history row";
  // The estimate arrives asynchronously, and the size on the download button is meaningful only
  // after it.
  ASSERT_TRUE(pumpUntil([&] { return !summary->estimateLoading(); }));
  auto* download = shown<OfflinePrimaryButton>("offline_summary_download");
  ASSERT_NE(download, nullptr);
  // One overview grid, no marker cells, one elevation tile and one light-pollution tile.
  EXPECT_TRUE(windowShows("Download (≈ 120 MB)")) << labels().toStdString();
  EXPECT_TRUE(download->isEnabled());
  snapshot("summary_normal");

  // setChecked() emits toggled without a mouse event, so the row does not have to be scrolled into
  // view.
  shown<QCheckBox>("offline_summary_markers_only")->setChecked(false);
  pump();
  // At zoom 12 a column is 360 / 4096, about 0.088 degree, wide. Longitudes 10.1 to 10.4 touch
  // five columns and latitudes 45.2 to 45.5 six rows, hence 5 x 6 = 30 detail grids.
  EXPECT_TRUE(windowShows("Download (≈ 3.6 GB)")) << "thirty detail grids, without a new estimate";
  EXPECT_TRUE(windowShows("30 grids")) << labels().toStdString();
  for (const char* row : {"offline_summary_overview", "offline_summary_detail", "offline_summary_elevation",
                          "offline_summary_markers", "offline_summary_light_pollution"}) {
    // Each row is looked up again after the previous pump, because changing a choice may rebuild
    // the summary and replace its widgets.
    shown(row)->findChild<QCheckBox*>("switch")->setChecked(false);
    pump();
  }
  EXPECT_FALSE(shown<OfflinePrimaryButton>("offline_summary_download")->isEnabled()) << "nothing chosen";
  EXPECT_TRUE(windowShows("Download")) << "no size for nothing";
  shown("offline_summary_light_pollution")->findChild<QCheckBox*>("switch")->setChecked(true);
  pump();
  EXPECT_TRUE(shown<OfflinePrimaryButton>("offline_summary_download")->isEnabled()) << "light pollution alone";

  click(shown<QPushButton>("offline_sheet_back"));
  ASSERT_TRUE(flow.lastContentSelection.has_value());
  // Leaving the summary stores its choices. Light pollution is the sixth field here, while the
  // sixth argument of startOfflineDownload() is the markers, so the two lists must not be copied
  // into each other.
  EXPECT_EQ(*flow.lastContentSelection, (OfflineContentSelection{false, false, false, false, false, true}));
}

TEST_F(OfflineFlowSheetTest, TheSummarysAutoGroundSwitchSharesTheSettingBothWays) {
  auto& autoGround = common::terrain::threeDTilesAutoGroundSetting();
  auto& preferences = platform::Preferences::instance();
  // The setting and its preference are process-wide and not reset by the fixture, so the test
  // starts from a known off.
  map::setGoogle3dAutoGround(false);
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::selectRegion);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  sheet()->openHistoryEntry(OfflineRegionHistoryEntry{.region = kRegion});
  pump();
  auto* summary = dynamic_cast<OfflineSummaryView*>(sheet()->stepView());
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !summary->estimateLoading(); }));
  // Finds the switch anew at each use, since a rebuilt summary has a new one; null when the row is
  // not visible.
  const auto toggleSwitch = [this] {
    QWidget* row = shown("autoGroundToggle");
    return row ? row->findChild<QCheckBox*>("switch") : nullptr;
  };
  ASSERT_NE(toggleSwitch(), nullptr);
  EXPECT_TRUE(windowShows("Automatically use Google 3D Tiles for the camera pin's elevation")) << labels().toStdString();
  EXPECT_FALSE(toggleSwitch()->isChecked());

  // Switched here: the flag and the stored preference follow, on and off.
  for (const bool on : {true, false, true}) {
    // Starting from off, each of the three rounds is a real change, and the last leaves the switch
    // on for the picture.
    click(toggleSwitch());
    EXPECT_EQ(autoGround.value(), on);
    // Comparing with a filled optional tells a stored false from a preference that was never
    // written.
    EXPECT_EQ(preferences.getBool("g3d_auto_ground"), std::optional<bool>(on));
    EXPECT_EQ(toggleSwitch()->isChecked(), on);
  }
  // A taller sheet scrolled to the switch, for the picture.
  sheet()->resize(sheet()->width(), 460);
  // Keeps the sheet's lower edge on the window's lower edge: in a window 700 high the top moves to
  // 240.
  sheet()->move(sheet()->x(), window->height() - 460);
  pump();
  summary->findChild<QScrollArea*>()->ensureWidgetVisible(shown("autoGroundToggle"));
  pump();
  snapshot("summary_auto_ground_on");

  // Switched on the providers page: this switch follows without switching again.
  map::setGoogle3dAutoGround(false);
  pump();
  EXPECT_FALSE(toggleSwitch()->isChecked());
  EXPECT_EQ(preferences.getBool("g3d_auto_ground"), std::optional<bool>(false));
  // A rebuilt summary shows the flag as it stands.
  shown("offline_summary_markers")->findChild<QCheckBox*>("switch")->setChecked(false);
  pump();
  // Changed after the rebuild, so this also proves that the new switch follows the setting and not
  // just the one it replaced.
  map::setGoogle3dAutoGround(true);
  pump();
  EXPECT_TRUE(toggleSwitch()->isChecked());
  map::setGoogle3dAutoGround(false);
  pump();
  // Removal comes last because setGoogle3dAutoGround() writes this key; the other order would
  // leave it stored for later tests.
  preferences.remove("g3d_auto_ground");
}

TEST_F(OfflineFlowSheetTest, TheDownloadingViewFollowsTheJob) {
  // Tested without a sheet. Its parent, home, owns the view, so it is not deleted here; the three
  // empty callbacks are not under test.
  auto& view = *new OfflineDownloadingView(std::nullopt, [] {}, [] {}, [] {}, home);
  view.resize(500, 400);
  view.show();
  pump();
  EXPECT_NE(view.findChild<QWidget*>("offline_progress_waiting"), nullptr) << "no job yet";
  view.grab().save(snapshotPath("downloading_waiting"));
  map::OfflineDownloadJob job{.done = 12, .total = 1012, .startedAt = std::chrono::system_clock::now()};
  job.phase = map::OfflineDownloadPhase::markers;
  // The job is published as a value: later edits to the local variable reach the view only through
  // another setValue().
  map::offlineDownloadJob().setValue(job);
  pump();
  ASSERT_NE(view.findChild<QLabel*>("offline_progress_label"), nullptr);
  EXPECT_TRUE(view.findChild<QLabel*>("offline_progress_label")->text().startsWith("Markers · Downloading 12/1012, failed 0"));
  EXPECT_EQ(view.findChild<QLabel*>("offline_sheet_title")->text(), "Downloading");
  ASSERT_NE(view.findChild<QWidget*>("offline_pause"), nullptr);
  // Goes through the shared flow state and not the view's button, so the swap from pause to resume
  // shows that the view follows that state.
  pauseOfflineDownload();
  pump();
  EXPECT_TRUE(flow.offlineDownloadPaused.value());
  EXPECT_NE(view.findChild<QWidget*>("offline_resume"), nullptr);
  flow.resumeOfflineDownload();
  pump();
  EXPECT_NE(view.findChild<QWidget*>("offline_pause"), nullptr);

  job.done = 1012;
  map::offlineDownloadJob().setValue(job);
  pump();
  EXPECT_NE(view.findChild<QWidget*>("offline_stop"), nullptr) << "done but no end status: still running";
  // The end status is what finishes a job. With 1012 of 1012 done but no status, the view above
  // still offered to stop.
  job.endStatus = "offline";
  map::offlineDownloadJob().setValue(job);
  pump();
  EXPECT_TRUE(view.finished());
  EXPECT_EQ(view.findChild<QLabel*>("offline_sheet_title")->text(), "Download complete");
  EXPECT_NE(view.findChild<QWidget*>("offline_complete_note"), nullptr);
  pauseOfflineDownload();
  EXPECT_FALSE(flow.offlineDownloadPaused.value()) << "no pause after completion";

  view.hide();
  // The completed job is still published, so the title checked below shows that an error passed to
  // the view outweighs a finished job.
  auto& failed = *new OfflineDownloadingView(QString("disk full"), [] {}, [] {}, [] {}, home);
  failed.show();
  pump();
  EXPECT_EQ(failed.findChild<QLabel*>("offline_download_error")->text(), "Offline map download failed: disk full");
  EXPECT_EQ(failed.findChild<QLabel*>("offline_sheet_title")->text(), "Downloading") << "an error is not finished";
  failed.resize(500, 300);
  failed.grab().save(snapshotPath("downloading_error"));
}

TEST_F(OfflineFlowSheetTest, TheChipShowsThePercentThenACheck) {
  // Declared on the stack with a parent: it is destroyed at the end of the test, before home, and
  // Qt then takes it off home's list of children.
  OfflineDownloadChip chip([] {}, home);
  EXPECT_EQ(chip.sizeHint(), QSize(0, 0)) << "nothing without a job";
  // An empty job must not lead to a division by zero.
  map::offlineDownloadJob().setValue(map::OfflineDownloadJob{.done = 0, .total = 0});
  EXPECT_EQ(chip.shownPercent(), 0) << "a total of 0 shows 0";
  map::offlineDownloadJob().setValue(map::OfflineDownloadJob{.done = 1, .total = 3});
  // 1 of 3 is 33.3, shown as a whole number.
  EXPECT_EQ(chip.shownPercent(), 33);
  map::offlineDownloadJob().setValue(map::OfflineDownloadJob{.done = 3, .total = 3, .endStatus = "offline"});
  // No percent once the job has ended; the chip shows its check instead.
  EXPECT_EQ(chip.shownPercent(), std::nullopt);
}

// A download of markers alone: the marker cells count done without a marker source.
TEST_F(OfflineFlowSheetTest, ADownloadRunsToTheEndIsRememberedAndMinimisesToTheChip) {
  // Created before the download starts, and destroyed with the test body, before TearDown() resets
  // the state it shows.
  OfflineDownloadChipHost chipHost(home);
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::summary);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  // Paused before the first item, so the running state can be looked at.
  flow.offlineDownloadPaused.setValue(true);
  // The sixth argument asks for the markers. The pause has to be set before this call, or the
  // cells could be done before the running state is looked at.
  sheet()->startOfflineDownload(false, false, false, false, false, true);
  // The start is asynchronous; the job appears some turns later, and the checks below read it
  // without a null test.
  ASSERT_TRUE(pumpUntil([] { return map::offlineDownloadJob().value().has_value(); }));
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::downloading);
  EXPECT_EQ(map::offlineDownloadJob().value()->total, 4) << "0.3 degree a side: four marker cells";
  // The area is already in the history while the download is still paused, so it is remembered at
  // the start and not at the end.
  EXPECT_EQ(loadOfflineRegionHistory().front().region, kRegion);
  EXPECT_TRUE(hasSelectedRegionShape());
  snapshot("downloading_normal");

  // Minimising is a task that outlives this call; settle() then carries the closing to its end on
  // the manual clock.
  platform::runDetached(sheet()->minimiseOfflineFlow());
  settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_TRUE(flow.offlineDownloadChipVisible.value());
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::none);
  EXPECT_TRUE(chipHost.isVisible());

  // There is no sheet at this point, so the download has to run on without one.
  flow.resumeOfflineDownload();
  ASSERT_TRUE(pumpUntil([] {
    const auto& job = map::offlineDownloadJob().value();
    // The job is optional, so its presence is tested before it is asked whether it is complete.
    return job && job->complete();
  }));
  EXPECT_EQ(map::offlineDownloadJob().value()->endStatus, "offline");
  ASSERT_TRUE(pumpUntil([&] { return sheet() != nullptr; })) << "the completed download reopens the sheet";
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::downloading);
  EXPECT_FALSE(flow.offlineDownloadChipVisible.value());
  settle();
  EXPECT_TRUE(dynamic_cast<OfflineDownloadingView*>(sheet()->stepView())->finished());
  snapshot("downloading_complete");
}

// Both ways of stopping run in one flow. Back comes first because it leaves the sheet open on the
// summary, from which the second round starts; stop closes the sheet.
TEST_F(OfflineFlowSheetTest, BackStopsIntoTheSummaryAndStopClosesTheFlow) {
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::summary);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  for (bool back : {true, false}) {
    SCOPED_TRACE(back ? "back" : "stop");
    // Set again in each round, so the four cells cannot finish before the button is clicked.
    flow.offlineDownloadPaused.setValue(true);
    sheet()->startOfflineDownload(false, false, false, false, false, true);
    ASSERT_TRUE(pumpUntil([] { return map::offlineDownloadJob().value().has_value(); }));
    if (back) {
      click(shown<QPushButton>("offline_sheet_back"));
    } else {
      click(shown<QPushButton>("offline_stop"));
    }
    // The click only asks for the stop; the download ends some turns later, and its progress is
    // checked after that.
    ASSERT_TRUE(pumpUntil([&] { return !flow.offlineDownloadInFlight(); }));
    pump();
    EXPECT_FALSE(map::offlineDownloadJob().value().has_value()) << "a stopped download takes its progress away";
    if (back) {
      EXPECT_EQ(flow.offlineFlowStep.value(), Step::summary);
      ASSERT_NE(sheet(), nullptr);
    } else {
      EXPECT_EQ(flow.offlineFlowStep.value(), Step::none);
      EXPECT_EQ(sheet(), nullptr);
    }
  }
}

// The markers, elevation and light-pollution items are asked one after the
// other, and the stop is checked before each: a stop while an item is being
// fetched lets that item finish (what it fetched is kept) and asks no further
// item, also of the later stages.
TEST_F(OfflineFlowSheetTest, AStopWhileAMarkerCellIsFetchedKeepsThatCellAndAsksNoOther) {
  int asked = 0;
  int stored = 0;
  int lightTiles = 0;
  // Holds the fetch of a cell open until the test completes it: asked counts fetches begun, stored
  // counts fetches ended.
  platform::Completer<void> answer;
  // Declared after the counters and the completer, which its functions capture by reference, so it
  // is destroyed before them.
  orvane::testing::ScopedPortFill content(offlineRegionsContentPort, [&](OfflineRegionsContentPort& port) {
    port.downloadMarkersOfCell = [&](common::GeoBox) -> QCoro::Task<> {
      ++asked;
      co_await answer;
      ++stored;
    };
    // Belongs to a later stage than the markers, so any count here would mean that the stop ended
    // only the current stage.
    port.downloadLightPollutionTile = [&](int, int) -> QCoro::Task<> {
      ++lightTiles;
      co_return;
    };
  });
  flow.offlineSelectedRegion.setValue(kRegion);
  flow.offlineFlowStep.setValue(Step::summary);
  openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
  pump();
  sheet()->startOfflineDownload(false, false, false, false, true, true);
  // With one cell asked and its answer held back, the stop below is sure to fall in the middle of
  // a fetch.
  ASSERT_TRUE(pumpUntil([&] { return asked == 1; }));
  stopOfflineDownload();
  pump();
  EXPECT_TRUE(flow.offlineDownloadInFlight()) << "the cell being fetched is not dropped half-way";
  answer.complete();
  ASSERT_TRUE(pumpUntil([&] { return !flow.offlineDownloadInFlight(); }));
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(asked, 1) << "four cells in the area, none asked after the stop";
  EXPECT_EQ(lightTiles, 0);
  EXPECT_FALSE(map::offlineDownloadJob().value().has_value());
  EXPECT_EQ(flow.offlineFlowStep.value(), Step::none);
}

// Without network the download neither asks for items nor counts them
// failed: it holds with a notice and goes on by itself when the network is back.
TEST_F(OfflineFlowSheetTest, WithoutNetworkTheDownloadHoldsWithANoticeAndGoesOnWhenItIsBack) {
  int asked = 0;
  orvane::testing::ScopedPortFill content(offlineRegionsContentPort, [&](OfflineRegionsContentPort& port) {
    port.downloadMarkersOfCell = [&](common::GeoBox) -> QCoro::Task<> {
      ++asked;
      co_return;
    };
  });
  bool offline = true;
  // Returns the probe set before, which the end of the test puts back.
  const auto previous = common::setDeviceOfflineTest([&offline] { return offline; });
  // The online flag keeps its value until refreshed, so each change of the probe's answer needs
  // this call to be noticed.
  common::refreshOnlineFlag();
  // Opens the flow from the beginning because the stop after the first start closes it. The wait's
  // result is returned so that the assertion stands in the test, where it can end it.
  const auto startDownload = [&] {
    flow.offlineSelectedRegion.setValue(kRegion);
    flow.offlineFlowStep.setValue(Step::summary);
    openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(home));
    pump();
    sheet()->startOfflineDownload(false, false, false, false, false, true);
    return pumpUntil([&] { return flow.offlineDownloadWaitingForNetwork.value(); });
  };

  // A stop while it waits ends the download at once.
  ASSERT_TRUE(startDownload());
  stopOfflineDownload();
  ASSERT_TRUE(pumpUntil([&] { return !flow.offlineDownloadInFlight(); }));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(flow.offlineDownloadWaitingForNetwork.value());

  // A second start also shows that the download stopped while waiting left nothing behind that
  // would block a new one.
  ASSERT_TRUE(startDownload());
  pump();
  EXPECT_EQ(asked, 0);
  ASSERT_TRUE(map::offlineDownloadJob().value());
  EXPECT_EQ(map::offlineDownloadJob().value()->failed, 0) << "nothing is given up while the network is gone";
  EXPECT_NE(shown("offline_waiting_network_note"), nullptr);
  EXPECT_TRUE(windowShows("No network connection. The download is paused"));
  snapshot("downloading_waiting_for_network");

  offline = false;
  common::refreshOnlineFlag();
  ASSERT_TRUE(pumpUntil([] {
    const auto& job = map::offlineDownloadJob().value();
    return job && job->complete();
  }));
  EXPECT_FALSE(flow.offlineDownloadWaitingForNetwork.value());
  // The counter has run since the start of the test, so 4 also confirms that the stopped download
  // asked for nothing.
  EXPECT_EQ(asked, 4) << "every marker cell, once the network is back";
  EXPECT_EQ(map::offlineDownloadJob().value()->failed, 0);
  settle();
  EXPECT_EQ(shown("offline_waiting_network_note"), nullptr);
  // The probe reads the local variable offline by reference, so it must be replaced before that
  // variable goes out of scope.
  common::setDeviceOfflineTest(previous);
  common::refreshOnlineFlag();
}

TEST_F(OfflineFlowSheetTest, TheHistoryListsTheAreasAndACacheActionWaitsForTheDownload) {
  // Added first and therefore the older one; the rows are expected in the reverse order.
  addOfflineRegionHistory({1.5, 1, 2.5, 2}, true, true, false, true, true);
  addOfflineRegionHistory({-33.8, -33.9376, 151.25, 151.1686}, false, false, false, true, true);
  enterOfflineFlow(home);
  ASSERT_TRUE(pumpUntil([&] { return shown("offline_history_title") != nullptr; }));
  QList<OfflineHistoryRow*> rows;
  for (QWidget* row : window->findChildren<QWidget*>("offline_history_row")) {
    if (row->isVisible()) rows << dynamic_cast<OfflineHistoryRow*>(row);
  }
  ASSERT_EQ(rows.size(), 2) << labels().toStdString();
  // The title is the centre of the area: (-33.8 - 33.9376) / 2 = -33.8688 and (151.25 + 151.1686)
  // / 2 = 151.2093, rounded to three places.
  EXPECT_EQ(rows[0]->title(), "33.869°S, 151.209°E") << "newest first";
  EXPECT_TRUE(rows[0]->subtitle().endsWith(" · 0%")) << rows[0]->subtitle().toStdString();
  pump();
  snapshot("select_area_history");

  // One of three done and no end status makes this a running download, though nothing is fetched.
  map::offlineDownloadJob().setValue(map::OfflineDownloadJob{.done = 1, .total = 3});
  auto* picker = dynamic_cast<OfflineAreaPickerView*>(sheet()->stepView());
  orvane::testing::runTask(picker->runAreaPickerCacheAction(std::nullopt));
  pump();
  EXPECT_TRUE(windowShows("Stop the current map download before deleting cached maps."));
  // The refusal must also release the busy state, or the picker would stay blocked after the
  // message.
  EXPECT_FALSE(picker->busy());
  snapshot("select_area_download_active_error");
}

TEST_F(OfflineFlowSheetTest, ARefusedDeletionSaysSoAndLeavesTheViewUsable) {
  addOfflineRegionHistory({1.5, 1, 2.5, 2}, true, true, false, true, true);
  enterOfflineFlow(home);
  ASSERT_TRUE(pumpUntil([&] { return shown("offline_history_title") != nullptr; }));
  click(shown<QPushButton>("offline_cache_clear"));
  ASSERT_TRUE(pumpUntil([&] { return shown("offline_cache_confirm") != nullptr; }));
  EXPECT_TRUE(windowShows("Delete all downloaded and browsed map tiles for every map source?"));
  // Another maintenance starts before Delete is tapped.
  map::setMapCacheMaintenanceRunning(true);
  // click() pumps before the next line lowers the flag, so the confirmed deletion meets a
  // maintenance that is already running.
  click(shown("offline_cache_confirm")->findChild<QPushButton*>("yes"));
  // Lowered before the wait, which shows that the failure message outlasts its cause; the flag is
  // process-wide and must not stay raised for other tests.
  map::setMapCacheMaintenanceRunning(false);
  ASSERT_TRUE(pumpUntil([&] { return windowShows("Could not delete all map tiles. Please try again."); }));
  auto* picker = dynamic_cast<OfflineAreaPickerView*>(sheet()->stepView());
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->busy());
  EXPECT_TRUE(shown<QPushButton>("offline_cache_clear")->isEnabled());
  // The refused deletion leaves the remembered area in place.
  EXPECT_EQ(loadOfflineRegionHistory().size(), 1u);
  snapshot("select_area_cache_failed");
}

}  // namespace
}  // namespace orvane::user_data
