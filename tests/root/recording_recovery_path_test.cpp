// A recording that the end of the app cut off is offered again on the user's
// path: home menu -> Tracks asks whether to keep it; Keep stores it as a
// track, Discard drops the left-behind record. Nothing resumes by itself.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Each test writes a left-behind record with leaveRecording, reaches the Tracks page through
// openTracks, and then reads the outcome from the track index and the in-progress preference. Both
// outlive a single test, so SetUp empties the index and TearDown clears the index and the
// preference.
class RecordingRecoveryPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Consent is stored before the base SetUp starts the app, so the home page is there for
    // openTracks to click on.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
    // The test clock is moved past the whole splash, its own finish delay and the host's, so that
    // the click on the menu button meets the home map.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    // The tests compare the index with exact contents, one track or none, so tracks from elsewhere
    // have to go first.
    clearTracks();
  }
  void TearDown() override {
    clearTracks();
    platform::Preferences::instance().remove(user_data::kTrackRecordingInProgressKey);
    orvane::testing::AppStartTest::TearDown();
  }
  QSize viewSize() const override { return {480, 900}; }

  static void clearTracks() {
    user_data::TrackIndex& index = user_data::trackIndex();
    // Loading comes first, so that stored tracks are in the list that the loop walks.
    runTask(index.load());
    // The loop runs over a copy, because deleteTrack changes the list that tracks() returns and
    // would disturb an iteration over it.
    for (const user_data::Track& track : std::vector<user_data::Track>(index.tracks())) {
      runTask(index.deleteTrack(track.id));
    }
  }
  // The record a walk of `points` samples leaves behind when the app ends
  // while it is being recorded.
  static void leaveRecording(int points) {
    json samples = json::array();
    // Samples are one second apart from 07:05:00 and move north by 0.0001 degrees, about 11
    // metres. Sample 11 gets 07:05:11 and sample 65 gets 07:06:05. The minute is written as "0"
    // plus 5 + i / 60, which stays one digit up to sample 299, so `points` may be at most 300.
    for (int i = 0; i < points; ++i) {
      samples.push_back({{"lat", 46.5 + 0.0001 * i},
                         {"lon", 7.5},
                         {"altMode", "clampToGround"},
                         {"alt", 1200.0},
                         {"utc", "2026-12-31T07:0" + std::to_string(5 + i / 60) + ":" + (i % 60 < 10 ? "0" : "") +
                                     std::to_string(i % 60) + ".000Z"}});
    }
    // The start time equals that of the first sample, and the JSON goes in as text under the key
    // whose absence the tests later wait for.
    const json record = {{"activity", "walk"}, {"started", "2026-12-31T07:05:00.000Z"}, {"samples", samples}};
    platform::Preferences::instance().setString(user_data::kTrackRecordingInProgressKey, record.dump());
  }
  home::HomePage* homePage() const {
    // All routes are searched and not just the top one, so the home page is found even with other
    // pages above it. It sits two levels down: the split's map is the privacy gate, and the gate's
    // content is the home page.
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  // The home menu's Tracks tile, tapped.
  bool openTracks() {
    home::HomePage* home = homePage();
    if (home == nullptr) return false;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    // The menu opens as a page of its own, so after the click it is the current page; anything
    // else there means that the tap did not open it.
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    if (menu == nullptr) return false;
    home::HomeMenuLibraryRow* library = nullptr;
    for (QWidget* widget : menu->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<home::HomeMenuLibraryRow*>(widget)) library = found;
    }
    if (library == nullptr) return false;
    // The Tracks tile is picked by position, the third in the row, so a change in the order of the
    // tiles has to be followed here.
    QAbstractButton* tap = library->tiles()[2]->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    // The list page appears some time after the tap, so each pass settles the app before looking
    // again. The result is false if the page has not become visible when the wait ends.
    return runLoopUntil([&] {
      settle();
      auto* page = view->findChild<map::UserTrackListPage*>();
      return page != nullptr && page->isVisible();
    });
  }
  // Whether `front` is stacked over `back`: below their nearest common
  // ancestor, the branch of `front` comes later among its children.
  static bool inFront(QWidget* front, QWidget* back) {
    // The walk climbs from `front` until the parent also contains `back`; `b` then climbs to the
    // child of that same parent. Qt paints later siblings over earlier ones, so with the branches
    // at child indexes 4 and 2, `front` is on top.
    for (QWidget* a = front; a != nullptr; a = a->parentWidget()) {
      QWidget* parent = a->parentWidget();
      if (parent == nullptr || !parent->isAncestorOf(back)) continue;
      QWidget* b = back;
      while (b->parentWidget() != parent) b = b->parentWidget();
      return parent->children().indexOf(a) > parent->children().indexOf(b);
    }
    return false;
  }
  QPushButton* dialogButton(const char* name) {
    QPushButton* found = nullptr;
    runLoopUntil([&] {
      // Settling inside the condition lets the dialog be built and shown between looks; null comes
      // back when no such button existed at the last look.
      settle();
      found = view->findChild<QPushButton*>(QString::fromLatin1(name));
      return found != nullptr && found->isVisible();
    });
    return found;
  }
};

TEST_F(RecordingRecoveryPathTest, TheTracksPageOffersTheCutOffRecordingAndKeepsIt) {
  // The record is written after the app has started, so it is the opening of the Tracks page that
  // has to notice it.
  leaveRecording(12);
  EXPECT_FALSE(user_data::trackRecorder().isRecording()) << "nothing resumes by itself";
  ASSERT_TRUE(openTracks()) << "the Tracks tile opens the list";
  QPushButton* keep = dialogButton("recordingRecoveryKeep");
  ASSERT_NE(keep, nullptr) << "the list asks about the unfinished recording";
  // Once it has come in.
  clock.advance(std::chrono::seconds(1));
  settle();
  snapshot("recording_recovery_dialog");
  // The question stands over the Tracks page, where the user sees it.
  map::UserTrackListPage* page = view->findChild<map::UserTrackListPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(inFront(keep, page)) << "the recovery dialog is in front of the list";
  keep->click();
  // The record goes once the track is stored.
  ASSERT_TRUE(runLoopUntil([] {
    const auto& tracks = user_data::trackIndex().tracks();
    return tracks.size() == 1u && tracks.front().subtitle == "Walk · recovered" &&
           !platform::Preferences::instance().getString(user_data::kTrackRecordingInProgressKey);
  })) << "Keep stores the walk as a track";
  // The count equals the 12 samples left behind, so the whole record was carried over into the
  // track.
  EXPECT_EQ(user_data::trackIndex().tracks().front().sampleCount, 12);
  settle();
  snapshot("recording_recovered_in_list");
}

TEST_F(RecordingRecoveryPathTest, DiscardDropsTheLeftBehindRecord) {
  leaveRecording(5);
  ASSERT_TRUE(openTracks());
  QPushButton* discard = dialogButton("recordingRecoveryDiscard");
  ASSERT_NE(discard, nullptr);
  discard->click();
  ASSERT_TRUE(runLoopUntil([] {
    return !platform::Preferences::instance().getString(user_data::kTrackRecordingInProgressKey).has_value();
  })) << "Discard removes the record";
  // Together with the cleared index from SetUp, this shows that discarding did not store the walk
  // first.
  EXPECT_TRUE(user_data::trackIndex().tracks().empty());
}

TEST_F(RecordingRecoveryPathTest, ARecordOfOneSampleIsNotOffered) {
  leaveRecording(1);
  ASSERT_TRUE(openTracks());
  settle();
  // openTracks has already waited for the page to be visible and one more settle has run, so a
  // dialog had its chance to appear. A plain lookup is used because dialogButton would wait for
  // something that is expected to stay away.
  EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("recordingRecoveryKeep")), nullptr)
      << "too short to keep: the list opens without asking";
}

}  // namespace
}  // namespace orvane::root
