// The camera-spot and lookout sheets as the user reaches them: the ephemeris
// page's Alignment tab, its find tile, "Find dates" and a camera source.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/backend/backend_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/camera_spot_row.h"
#include "planning/alignment/ui/camera_spot_sheet.h"
#include "planning/alignment/ui/lookout_sheet.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "planning/alignment/alignment_tab_registration.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// The subject of the searches. The spot "Ridge" used below lies 0.02 degrees of latitude north of
// it, about 2.2 km.
constexpr common::GeoPoint kScene{46.0, 8.0};

// Puts a real ephemeris page into a navigator, on top of a fake backend, and opens its Alignment
// tab. Pins, alignment state, tab bodies and heatmap belong to the process, so SetUp gives them
// known values and TearDown undoes them.
class AlignmentSpotSheetsPathTest : public common::testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    resetAlignmentStateForTesting();
    alignmentState().preferencesLoaded = true;
    // Has to be taken before registerAlignmentTab() changes the table, or TearDown would put back
    // the changed one.
    saved_ = ephemerisTabBodies();
    registerAlignmentTab();
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(kScene);
    map::sceneLabel().setValue("Tower");
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    // Set after the work queued by the pin and label changes has run, so that none of it can
    // overwrite the height.
    map::sceneHeight().setValue(120.0);
    alignmentState().event = AlignEvent::sunset;

    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(460, 640);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    auto* home = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    EphemerisPanelHost host;
    host.level = [] { return 0.0; };
    page_ = new EphemerisPage(host, home);
    // Gives the page the height it asks for at the window's width, but at least 300, so its lower
    // tiles can be tapped even where they reach past the window.
    page_->setGeometry(0, 0, 460, std::max(page_->heightForWidth(460), 300));
    window_.show();
    pump();
    // The page's tool is the process's: one an earlier page left open would hide the tabs.
    if (page_->model().currentTool()) page_->model().closeTool();
    page_->model().selectTab(2);
    // Selecting the tab does not promise that its body is there yet, so the loop waits for it. A
    // failed wait ends SetUp and the test body does not run.
    ASSERT_TRUE(testing::runLoopUntil([&] { return dynamic_cast<AlignmentTab*>(page_->tabBody(2)) != nullptr; }));
    tab_ = dynamic_cast<AlignmentTab*>(page_->tabBody(2));
  }
  void TearDown() override {
    // The views go first, deferred deletions included, so that the resets of pins and state below
    // do not reach widgets that are still alive.
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ephemerisTabBodies() = saved_;
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    map::clearSpotHeatmap();
    resetAlignmentStateForTesting();
    BackendFixture::TearDown();
  }
  // Spinners turn for ever, so time is stepped rather than settled.
  void pump() {
    // The clock moves only here, by 400 ms a call. A wait for something animated therefore has to
    // call pump() in its condition, or it would run until its limit.
    clock_.advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
  }
  // The views below have no meta-object of their own, so they are told by their C++ type.
  template <typename T>
  std::vector<T*> visible() {
    // isVisible() is also false for a view inside a hidden parent, so covered pages do not count.
    // The pointers hold until events run again, which is why the callers ask anew after each
    // pump().
    std::vector<T*> found;
    for (QWidget* view : window_.findChildren<QWidget*>()) {
      if (auto* typed = dynamic_cast<T*>(view); typed != nullptr && view->isVisible()) found.push_back(typed);
    }
    return found;
  }
  // Waits until a visible view of type T turns up, with the given object name if there is one. If
  // several fit, the last one found is returned; if the wait runs out, the result is null, so
  // callers have to check it.
  template <typename T>
  T* shown(const char* name = nullptr) {
    T* found = nullptr;
    testing::runLoopUntil([&] {
      pump();
      for (T* view : visible<T>()) {
        if (name == nullptr || view->objectName() == name) found = view;
      }
      return found != nullptr;
    });
    return found;
  }
  // Taps the find tile, switches to "Find dates" and taps the source titled `title`.
  bool chooseSource(const QString& title) {
    QTest::mouseClick(tab_->tileRow()->tileViews().at(1), Qt::LeftButton);
    auto* panel = shown<AlignmentFindPanel>();
    if (panel == nullptr) return false;
    QTest::mouseClick(panel->modeButton(AlignMode::byCamera), Qt::LeftButton);
    for (QAbstractButton* row : panel->listRows()) {
      // The cast is not checked at run time, so the rows of this list have to be AlignmentPickRow
      // objects.
      if (static_cast<AlignmentPickRow*>(row)->content().title == title) {
        QTest::mouseClick(row, Qt::LeftButton);
        // Choosing a source can close the panel and delete its rows, so the loop over them is left
        // right after this.
        pump();
        return true;
      }
    }
    // A missing title is reported here by name; the false result lets the caller's ASSERT_TRUE
    // stop the test.
    ADD_FAILURE() << "no source " << title.toStdString();
    return false;
  }
  // Takes the whole window and not one sheet, so prompts and toasts above the page are in the
  // image.
  void grab(const QString& name) {
    pump();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  EphemerisTabBodies saved_;
  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  // Deleted in TearDown. page_ and tab_ point into the pages it shows and must not be used after
  // that.
  platform::ui::Navigator* navigator_ = nullptr;
  EphemerisPage* page_ = nullptr;
  AlignmentTab* tab_ = nullptr;
};

TEST_F(AlignmentSpotSheetsPathTest, KnownSpotsOpenFromFindDatesAndPlaceTheCamera) {
  // The replies are routed before the source is tapped, since the opened sheet starts loading by
  // itself.
  server.route("GET", "/parse/classes/Landmark", {.body = R"({"results":[{"objectId":"L1"}]})"});
  server.route("GET", "/parse/classes/CameraLocation",
               {.body = R"({"results":[{"name":"Ridge","location":{"latitude":46.02,"longitude":8.0},)"
                        R"("adjusted_popularity":12,"elevation":1520000},)"
                        R"({"name":"Lake shore","location":{"latitude":45.99,"longitude":8.01},)"
                        R"("adjusted_popularity":4}]})"});
  ASSERT_TRUE(chooseSource("Known camera spots"));
  auto* sheet = shown<CameraSpotSheet>("cameraSpotSheet");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    return !sheet->isLoading();
  }));
  ASSERT_EQ(sheet->rows().size(), 2u);
  // Ridge, with popularity 12, comes before Lake shore with 4. Lake shore has no elevation in its
  // record and still gets a row.
  EXPECT_EQ(sheet->rows()[0]->spot().title, "Ridge");
  // The record holds 1520000 and the spot 1520, so the stored elevation is divided by 1000.
  EXPECT_EQ(sheet->rows()[0]->spot().elevation, 1520);
  EXPECT_TRUE(map::SpotHeatmapSource::instance().points.value());
  grab("alignment_path_known_spots");

  QTest::mouseClick(sheet->rows()[0], Qt::LeftButton);
  // The tap takes effect over some turns of the loop. The label tells when the spot has been
  // taken, and the mode and the pin are read after that.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    return alignmentState().cameraLabel == std::optional<std::string>("Ridge");
  }));
  EXPECT_EQ(alignmentState().mode, AlignMode::byCamera);
  ASSERT_TRUE(map::cameraPinLocation().value());
  EXPECT_NEAR(map::cameraPinLocation().value()->latitude, 46.02, 1e-9);
  pump();
  // The closed sheet is deleted later, and processEvents() in pump() does not carry that out. The
  // heat is checked once the deletion has been sent.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value()) << "the closed sheet took its heat away";
}

TEST_F(AlignmentSpotSheetsPathTest, WithTheBackendDownTheSheetsSayNothingWasFound) {
  // A 503 reply must end the loading like an empty result: the sheet stops waiting and has no
  // rows. Marker is routed for the second sheet of this test.
  server.route("GET", "/parse/classes/Landmark", {.status = 503, .body = "down"});
  server.route("GET", "/parse/classes/CameraLocation", {.status = 503, .body = "down"});
  server.route("GET", "/parse/classes/Marker", {.status = 503, .body = "down"});
  ASSERT_TRUE(chooseSource("Known camera spots"));
  auto* sheet = shown<CameraSpotSheet>("cameraSpotSheet");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    return !sheet->isLoading();
  }));
  EXPECT_TRUE(sheet->rows().empty());
  grab("alignment_path_known_spots_backend_down");
  sheet->backButton()->click();
  pump();
  // Gets rid of the first sheet before the next source is chosen, as both sources open the same
  // type of sheet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_TRUE(chooseSource("Camera location markers"));
  CameraSpotSheet* markers = nullptr;
  // Looks for the title, because the type alone would not tell this sheet from the one before it.
  // The wait also covers the loading, so the image shows the finished state.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    for (CameraSpotSheet* view : visible<CameraSpotSheet>()) {
      if (view->title() == "Camera location markers") markers = view;
    }
    return markers != nullptr && !markers->isLoading();
  }));
  grab("alignment_path_markers_empty");
}

TEST_F(AlignmentSpotSheetsPathTest, LookoutsOpenTheLookoutSheetOverTheMapAndBackReopensTheFindPanel) {
  ASSERT_TRUE(chooseSource("Lookouts"));
  auto* sheet = shown<LookoutSheet>("lookoutSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(tab_->lookoutSheet(), sheet);
  EXPECT_EQ(alignmentState().mode, AlignMode::byCamera);
  EXPECT_TRUE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  // The prompt is looked up as a plain QWidget, so its object name is what identifies it.
  auto* prompt = shown<QWidget>("lookoutConfirmPrompt");
  ASSERT_NE(prompt, nullptr);
  grab("alignment_path_lookout_confirm");
  // Declining leaves the sheet open without a search, and its retry button is the way to be asked
  // again.
  prompt->findChild<QPushButton*>("no")->click();
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    return sheet->isDeclined();
  }));
  grab("alignment_path_lookout_declined");

  // Agreed: the scan needs terrain tiles that this machine neither holds nor can fetch.
  sheet->retryButton()->click();
  // The retry asks for consent again, so the pointer is fetched anew and the first prompt is not
  // reused.
  prompt = shown<QWidget>("lookoutConfirmPrompt");
  ASSERT_NE(prompt, nullptr);
  prompt->findChild<QPushButton*>("yes")->click();
  // The search ends only after its terrain requests have failed, so this wait has a limit of its
  // own, 30 seconds.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    pump();
    return !sheet->isSearching();
  }, std::chrono::seconds(30)));
  EXPECT_EQ(sheet->lookoutsFound(), 0);
  EXPECT_NE(sheet->retryButton(), nullptr) << "nothing scanned yet: the search is offered again";
  // The message may come after isSearching() has turned false, so it is waited for and not read at
  // once.
  EXPECT_TRUE(testing::runLoopUntil([&] {
    pump();
    for (common::ToastCard* toast : visible<common::ToastCard>()) {
      if (toast->text() == "Search failed: no elevation data for the area around the subject") return true;
    }
    return false;
  }));
  grab("alignment_path_lookout_no_terrain");

  // Stands for a lookout picked on the map. With a camera pin in place, the label reads "Lookouts"
  // once the sheet is left.
  map::cameraPinLocation().setValue(common::GeoPoint{46.03, 8.02});
  sheet->backButton()->click();
  // Read without a pump, so the flag has to fall within the click itself and not when the sheet is
  // deleted.
  EXPECT_FALSE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  EXPECT_EQ(alignmentState().cameraLabel, std::optional<std::string>("Lookouts"));
  EXPECT_NE(shown<AlignmentFindPanel>(), nullptr) << "back opens the find panel again";
}

TEST_F(AlignmentSpotSheetsPathTest, EachSourceNeedsItsPin) {
  // Waits for a toast with exactly this text. It has to be polled, since toasts appear with the
  // stepped clock.
  const auto said = [&](const QString& text) {
    return testing::runLoopUntil([&] {
      pump();
      for (common::ToastCard* toast : visible<common::ToastCard>()) {
        if (toast->text() == text) return true;
      }
      return false;
    });
  };
  // Calls the tab directly, without the find panel. SetUp left the camera pin empty, so the first
  // call has nothing to use and the second, with the pin set, succeeds.
  tab_->chooseCameraSource(common::AlignCameraSource::cameraPin);
  EXPECT_TRUE(said("Place the camera pin on the map first"));
  map::cameraPinLocation().setValue(common::GeoPoint{46.01, 8.02});
  tab_->chooseCameraSource(common::AlignCameraSource::cameraPin);
  EXPECT_EQ(alignmentState().cameraLabel, std::optional<std::string>("Current camera pin"));
  EXPECT_EQ(map::homeMapCamera().pendingCameraMove()->target,
            common::GeoPoint(46.01, 8.02)) << "the map moves to the camera";

  map::scenePinLocation().setValue(std::nullopt);
  // Both sources search around the subject, so without a scene pin they must stop at the message.
  for (const auto source : {common::AlignCameraSource::landmarkSpot, common::AlignCameraSource::lookout}) {
    tab_->chooseCameraSource(source);
    EXPECT_TRUE(said("Drop a scene pin on the target first"));
    // Read after said() has pumped the loop, which gives a sheet opened by mistake the time to
    // show up.
    EXPECT_TRUE(visible<CameraSpotSheet>().empty());
    EXPECT_EQ(tab_->lookoutSheet(), nullptr);
  }
}

}  // namespace
}  // namespace orvane::planning
