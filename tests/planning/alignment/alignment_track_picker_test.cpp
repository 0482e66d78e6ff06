/*
 * Puts tracks through the user data store and its index into the picker, and hands others directly
 * to the list widget and the filter function. The tests then check which tracks are offered, which
 * can be tapped and what the rows say. Trails are left out, while a relative track without a start
 * time is shown but disabled. Store and index outlive a test, so each one's tracks are deleted at
 * its end.
 */
#include "planning/alignment/ui/alignment_track_picker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "planning/alignment/ui/track_picker_list.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using user_data::Track;
using user_data::TrackKind;

// A stored track: its kind (0 flight, 1 rocket, 2 trail) and time mode
// (0 absolute, 1 relative).
struct StoredTrack {
  const char* sid;
  const char* title;
  int kind;
  int timeMode;
};

class AlignmentTrackPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 360);
  }
  void TearDown() override {
    for (const std::string& sid : stored_) {
      // An id is noted before the index is loaded again, so it may be missing there; looking it up
      // first skips such an id.
      if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
    }
    // Lets the work left by the deletions and the queued widget deletes run while the window still
    // exists.
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Saves each track as a JSON document and loads the index once after the last. Each task is run
  // to its end, so the index is up to date when this returns.
  void store(const std::vector<StoredTrack>& tracks) {
    for (const StoredTrack& track : tracks) {
      json samples = json::array();
      for (int i = 0; i < 3; ++i) {
        // Three samples at steps of 60'000 run from 1'700'000'000'000 to 1'700'000'120'000, which
        // are the start and end written into the document below.
        samples.push_back(json::array({46.0 + i * 0.01, 7.0, 1, 1000.0 + i * 100, 1'700'000'000'000 + i * 60'000}));
      }
      const json document = {{"t", track.title}, {"s", samples}, {"os", 1'700'000'000'000},
                             {"oe", 1'700'000'120'000}, {"k", track.kind}, {"tm", track.timeMode}, {"n", 3}};
      runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                                track.sid));
      stored_.push_back(track.sid);
    }
    runTask(user_data::trackIndex().load());
  }
  void snapshot(QWidget* picker, const char* name) {
    QPalette palette = picker->palette();
    // A widget paints its palette's window colour only when it fills its own background, so both
    // are set here; the snapshot then shows the picker on the theme's surface colour.
    palette.setColor(QPalette::Window, platform::ui::Theme::of(picker).colors().surface);
    picker->setPalette(palette);
    picker->setAutoFillBackground(true);
    picker->resize(window_.size());
    window_.show();
    EXPECT_TRUE(picker->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QWidget window_;
  // Ids of what this test has saved, for TearDown() to delete.
  std::vector<std::string> stored_;
};

TEST_F(AlignmentTrackPickerTest, TrailsAreLeftOutAndUnplacedTracksAreGreyed) {
  store({{"trk-flight", "Evening flight", 0, 0}, {"trk-rocket", "Falcon ascent", 1, 1}, {"trk-trail", "Ridge walk", 2, 0}});
  // The id passed in is the current choice, which is why the flight's row is expected to be
  // checked.
  auto* picker = new AlignmentTrackPicker(&window_, std::string("trk-flight"), &window_);
  ASSERT_EQ(picker->rows().size(), 2u);
  const struct {
    const char* title;
    bool usable;
    bool checked;
  } expected[] = {{"Evening flight", true, true}, {"Falcon ascent", false, false}};
  std::vector<std::string> titles;
  for (TrackPickerRow* row : picker->rows()) titles.push_back(row->title().toStdString());
  for (const auto& entry : expected) {
    const auto at = std::find(titles.begin(), titles.end(), entry.title);
    ASSERT_NE(at, titles.end()) << entry.title;
    // Rows are found by their title, so the test does not depend on the order in which the index
    // lists the tracks.
    TrackPickerRow* row = picker->rows()[static_cast<std::size_t>(at - titles.begin())];
    EXPECT_EQ(row->isEnabled(), entry.usable) << entry.title;
    EXPECT_EQ(row->isUsable(), entry.usable) << entry.title;
    EXPECT_EQ(row->isSelected(), entry.checked) << entry.title;
    if (!entry.usable) {
      EXPECT_EQ(row->subtitle(), "needs a start time — set it under Tracks");
    }
  }
  // The kind's icon: an aeroplane for a flight, a rocket for a rocket.
  for (TrackPickerRow* row : picker->rows()) {
    EXPECT_EQ(row->iconName(), row->trackId() == "trk-flight" ? "flight" : "rocket_launch");
  }
  snapshot(picker, "alignment_track_picker");
}

TEST_F(AlignmentTrackPickerTest, OnlyTrailsLeaveTheNoTracksNote) {
  // The index is not empty here: the trail is stored and then filtered out, so the note depends on
  // what can be offered and not on what exists.
  store({{"trk-trail-only", "Ridge walk", 2, 0}});
  auto* picker = new AlignmentTrackPicker(&window_, std::nullopt, &window_);
  EXPECT_TRUE(picker->rows().empty());
  EXPECT_EQ(picker->noteText(), "No aircraft or rocket tracks yet — import one under Tracks in the menu.");
  snapshot(picker, "alignment_track_picker_none");
}

TEST_F(AlignmentTrackPickerTest, AnUnplacedRowIgnoresTapsAndAPlacedOnePicks) {
  std::vector<std::string> picked;
  Track placed;
  placed.id = "a";
  placed.title = "Evening flight";
  placed.subtitle = "12 Mar · 21 min";
  placed.kind = TrackKind::flight;
  placed.timeMode = user_data::TrackTimeMode::absolute;
  // The copy keeps title and subtitle, so the rows differ only in id, kind and time mode.
  Track relative = placed;
  relative.id = "b";
  relative.kind = TrackKind::rocket;
  relative.timeMode = user_data::TrackTimeMode::relative;
  relative.overrideStart.reset();  // relative, and no start time set
  TrackPickerList list({placed, relative}, std::string("b"), &window_,
                       [&](const Track& track) { picked.push_back(track.id); }, &window_);
  ASSERT_EQ(list.rows().size(), 2u);
  list.resize(400, 120);
  window_.show();
  // Both rows get a real mouse click, and the disabled one must let it pass without calling back.
  // The list was given a size and shown first, so that the rows have a place to be clicked.
  for (TrackPickerRow* row : list.rows()) QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(picked, std::vector<std::string>{"a"});
  EXPECT_EQ(list.rows()[0]->subtitle(), "12 Mar · 21 min");
  // The mark follows the id passed in, even for a row that cannot be used.
  EXPECT_TRUE(list.rows()[1]->isSelected());
  EXPECT_TRUE(list.noteText().isEmpty());
}

TEST(AlignmentTrackChoicesTest, KeepTheIndexOrderWithoutTrails) {
  std::vector<Track> tracks(4);
  const TrackKind kinds[] = {TrackKind::rocket, TrackKind::trail, TrackKind::flight, TrackKind::trail};
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    tracks[i].id = "t" + std::to_string(i);
    tracks[i].kind = kinds[i];
  }
  // t1 and t3 are trails and drop out. The rocket t0 stays ahead of the flight t2, so the kind
  // filters but does not sort.
  const std::vector<Track> choices = alignmentTrackChoices(tracks);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].id, "t0");
  EXPECT_EQ(choices[1].id, "t2");
}

}  // namespace
}  // namespace orvane::planning
