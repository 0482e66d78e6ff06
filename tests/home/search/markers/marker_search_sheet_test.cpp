/*
 * Drives the search sheet from typed text to a camera move. Two plans and a marker go into the
 * user's store, a local HTTP server answers for the shared markers, and the filled port connects
 * the sheet to the marker search and to the opening of a marker. The test types a word, makes the
 * backend fail so that downloaded copies answer, types again and taps the local marker. The steps
 * build on one another, since they reuse the same sheet and store. Results arrive asynchronously,
 * so the test polls for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/rail/home_actions.h"
#include "home/search/markers/home_marker_search.h"
#include "home/search/sheet/map_search_history.h"
#include "home/search/sheet/ports.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/search/ui/routes.h"
#include "home/search/ui/search_result_row.h"
#include "home/shell/home_page_slot.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/map_focus.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"
#include "support/task_runner.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// The rail's search over a stand-in home map, with the marker source and the
// marker opening the application installs, the user's store and a local
// backend with one shared marker.
TEST(MarkerSearchSheet, TypedWordsListPlansAndMarkersAndAPickedMarkerMovesTheMap) {
  user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
  ASSERT_TRUE(store);
  const std::string plan = user_data::writeUserDataItem(*store, R"({"title":"Kea weekend"})",
                                                        user_data::OrvaneUserDataKind::plan, std::nullopt, std::nullopt)
                               .sid;
  // The child names its parent by sid, so the parent plan has to be written first. Its position
  // sits under map, whereas the marker below has lat and lng at the top level.
  user_data::writeUserDataItem(
      *store,
      nlohmann::json{{"title", "Kea at dawn"}, {"parentSid", plan}, {"map", {{"lat", -43.6}, {"lng", 170.1}}},
                     {"ephemeris", {{"currentTime", 1767225600000}}}}
          .dump(),
      user_data::OrvaneUserDataKind::plan, std::nullopt, std::nullopt);
  user_data::writeUserDataItem(*store,
                               R"({"title":"Kea lookout","tags":["alpine","parrots"],"lat":-43.59,"lng":170.14})",
                               user_data::OrvaneUserDataKind::marker, std::nullopt, std::nullopt);
  orvane::testing::LocalHttpServer backend;
  backend.route("GET", "/classes/Marker",
                {.body = R"({"results":[{"objectId":"k1","name":"Kea Point","iconID":100,
                   "location":{"__type":"GeoPoint","latitude":-43.72,"longitude":170.09}}]})"});
  // The server picks up the marker requests through this preference, so it must be set before the
  // first search starts.
  platform::Preferences::instance().setString("backend.endpoint", backend.baseUrl());
  orvane::testing::ScopedPortFill<HomeSearchSheetPort> port(homeSearchSheetPort, [](HomeSearchSheetPort& services) {
    services.searchMarkers = &startSheetMarkerSearch;
    // The callback returns nothing while opening a marker is a task, so the task runs detached and
    // the test has to poll for its effect.
    services.openMarker = [](QWidget* home, const user_data::MarkerSearchHit& hit) {
      platform::runDetached(map::activateMarkerSearchHit(home, hit, nullptr));
    };
  });
  // The history has a stored copy and one in memory. Clearing only one of them could let earlier
  // searches into the sheet.
  platform::Preferences::instance().remove(MapSearchHistory::kPreferenceKey);
  MapSearchHistory::instance().resetForTesting();

  platform::ui::ManualAnimationClock clock;
  QWidget window;
  window.resize(480, 800);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* overlay = new platform::ui::OverlayHost(&window);
  overlay->resize(window.size());
  auto* navigator = new platform::ui::Navigator;
  overlay->setContent(navigator);
  registerHomeSearchRoutes(navigator->routeRegistry());
  window.show();
  auto* home = new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), nullptr);
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
  // Goes round four times because one kind of work can start another: a microtask may post an
  // event, and an event may start an animation or queue a microtask.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Outside a running event loop, processEvents leaves deleteLater requests waiting. Sending
      // them here makes closed widgets really go away, so that findChild stops finding them.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  settle();
  setCurrentHomePage(home);
  openHomeSearch(home);
  settle();
  auto* sheet = window.findChild<HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);

  sheet->field()->setPlainText("kea");
  QElapsedTimer waited;
  waited.start();
  // Reads the rows anew on each call, because a rebuild may replace the row widgets.
  const auto titles = [&] {
    QStringList list;
    for (SearchResultRow* row : sheet->rows()) list << row->title();
    return list;
  };
  // Waits only for the shared marker, which has to come from the server. The 30 second limit lets
  // a failure reach the checks below, which print the titles shown, instead of hanging.
  while (waited.elapsed() < 30000 && !titles().contains("Kea Point")) {
    settle();
    sheet->rebuildNow();
  }
  settle();
  const QStringList shown = titles();
  EXPECT_TRUE(shown.contains("Kea at dawn")) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("Kea lookout")) << shown.join(", ").toStdString();
  ASSERT_TRUE(shown.contains("Kea Point")) << shown.join(", ").toStdString();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/home_search_markers.png"));

  // Without the backend the downloaded copies of the shared markers answer.
  common::OnlineMarker hut;
  hut.objectId = "k2";
  hut.name = "Kea Hut";
  hut.latitude = -43.7;
  hut.longitude = 170.1;
  hut.iconId = 100;
  ASSERT_EQ(user_data::OfflineMarkerStore::instance().upsertOfflineMarkers({hut}), 1);
  // Takes the place of the answer given for this path above, so from here on the backend fails.
  backend.route("GET", "/classes/Marker", {.status = 503, .body = "unavailable"});
  // The longer query fits Kea Hut but not Kea Point, so a row left over from the first answer is
  // caught below.
  sheet->field()->setPlainText("kea h");
  waited.restart();
  while (waited.elapsed() < 30000 && !titles().contains("Kea Hut")) {
    settle();
    sheet->rebuildNow();
  }
  EXPECT_TRUE(titles().contains("Kea Hut")) << titles().join(", ").toStdString();
  EXPECT_FALSE(titles().contains("Kea Point"));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/home_search_markers_offline.png"));
  // Kea lookout does not fit "kea h", so the shorter word is needed to bring back the row that is
  // tapped next.
  sheet->field()->setPlainText("kea");
  waited.restart();
  while (waited.elapsed() < 30000 && !titles().contains("Kea lookout")) {
    settle();
    sheet->rebuildNow();
  }

  // Starts below 19, so that opening the marker has to raise the zoom from 12 to the 19 checked at
  // the end.
  map::homeMapCamera().setCameraZoom(12);
  for (SearchResultRow* row : sheet->rows()) {
    if (row->title() == "Kea lookout") {
      row->tap();
      // Leaves the loop at once, since the tap closes the sheet whose rows are being walked.
      break;
    }
  }
  // The sheet is looked up by name from here on, because the pointer taken before the tap may no
  // longer be valid.
  waited.restart();
  while (waited.elapsed() < 30000 && window.findChild<HomeSearchSheet*>("homeSearchSheet")) settle();
  EXPECT_EQ(window.findChild<HomeSearchSheet*>("homeSearchSheet"), nullptr);
  // The marker is read from the store before the map moves.
  waited.restart();
  while (waited.elapsed() < 30000 && !map::homeMapCamera().pendingCameraMove()) settle();
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  // A millionth of a degree of latitude is about 11 cm: room for rounding, yet far less than the
  // 0.01 degrees to the plan at -43.6.
  EXPECT_NEAR(move->target->latitude, -43.59, 1e-6);
  EXPECT_EQ(move->zoom, 19);

  // Zoom, home page and endpoint live outside this test's objects. They are cleared so that later
  // tests don't see a page or a server that has gone.
  map::homeMapCamera().setCameraZoom(std::nullopt);
  setCurrentHomePage(nullptr);
  navigator->removeRoute(*navigator->currentRoute());
  settle();
  platform::Preferences::instance().remove("backend.endpoint");
}

}  // namespace
}  // namespace orvane::home
