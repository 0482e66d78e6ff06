// A track's actions on the user's path: the home menu's Tracks entry opens
// the list, a row's menu button opens the track's actions sheet, whose
// rename and kind choice change the track; an untimed track opens the track
// times dialog first; a trail's "Find center" selects the walked centre on
// the home map, or says why it found none.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/action_sheet.h"
#include "home/menu/list_pages.h"
#include "map/regions/ui/action_text_button.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "map/selection/ui/tracks/track_times_dialog.h"
#include "map/surface/home_map_selection.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Drives the started app through its widgets: a track goes in through the sync service, the list
// opens as from the menu, and visible views are searched until they turn up. The effect of a
// change is then awaited on the stored track or the selected place, as it arrives some turns of
// the event loop after the click.
class TrackActionsPathTest : public orvane::testing::AppStartTest {
 protected:
  // Saves the document and reloads the index, so the track can be listed as soon as this returns.
  // The default samples lie 0.05 degrees of latitude apart, about 5.6 km, which makes a valid line
  // but one with too few points to find a center.
  void store(const std::string& id, json document,
             json samples = json::array({json::array({46.0, 7.0, 0, nullptr, nullptr, nullptr, nullptr}),
                                         json::array({46.05, 7.0, 0, nullptr, nullptr, nullptr, nullptr})})) {
    // The count is taken before the samples are moved out, since a moved-from json array no longer
    // has its elements.
    document["n"] = samples.size();
    document["s"] = std::move(samples);
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track, id));
    runTask(user_data::trackIndex().load());
  }
  // Returns null when the page is missing or does not become visible in time, so callers check the
  // result before they touch its rows.
  map::UserTrackListPage* openTracks() {
    home::openUserTrackList(currentPage());
    settle();
    auto* page = view->findChild<map::UserTrackListPage*>();
    if (page == nullptr || !runLoopUntil([page] { return page->isVisible(); })) return nullptr;
    settle();
    return page;
  }
  // The shown view of type T.
  template <typename T>
  T* shown() const {
    // A dynamic_cast per widget also tells apart a type without a Q_OBJECT of its own, which
    // findChild would match by its nearest base that has one.
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(child); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  template <typename T>
  T* waitShown() {
    // Searches again after each settle, because a sheet or dialog appears some turns after the
    // click that asks for it. The result is null if the wait runs out.
    T* found = nullptr;
    runLoopUntil([&] {
      settle();
      found = shown<T>();
      return found != nullptr;
    });
    return found;
  }
  QAbstractButton* buttonLabelled(const QString& text) const {
    for (auto* button : view->findChildren<QAbstractButton*>()) {
      // Either the text or the accessible name may match, so a button that paints its own label is
      // found too; hidden ones are passed over.
      if (button->isVisible() && (button->text() == text || button->accessibleName() == text)) return button;
    }
    return nullptr;
  }
  // Returns a copy and dereferences the lookup unchecked, so the track must still be in the index.
  user_data::Track held(const std::string& id) const { return *user_data::trackIndex().findTrack(id); }
  // Opens the actions of the only listed track and taps the row named `name`.
  bool tapAction(const QString& name) {
    map::UserTrackListPage* page = openTracks();
    // With more than one track listed the first row could be another test's, so anything but a
    // single row counts as a failure.
    if (page == nullptr || page->rows().size() != 1u) return false;
    page->rows()[0]->menuButton()->click();
    auto* sheet = waitShown<common::ActionSheet>();
    if (sheet == nullptr) return false;
    for (std::size_t i = 0; i < sheet->rowCount(); ++i) {
      if (sheet->row(i)->accessibleName() != name) continue;
      // Returns right after the click, as the tap may close the sheet and take its rows with it.
      static_cast<QAbstractButton*>(sheet->row(i))->click();
      return true;
    }
    return false;
  }
  static bool labelShown(const QString& text) {
    // Covers the whole application and not only the children of the view, so a message shown in a
    // window of its own is found as well.
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
};

TEST_F(TrackActionsPathTest, ARowsMenuRenamesTheTrackAndChangesItsKind) {
  settle();
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr) << "start-up gives the menu its track list";
  snapshot("tracks_list_empty");
  root->navigator().pop();
  settle();

  store("pathtrk01", {{"t", "Evening flight"}, {"k", 0}, {"os", 1'700'000'000'000}, {"oe", 1'700'000'600'000},
                      {"vis", true}});
  page = openTracks();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 1u);
  page->rows()[0]->menuButton()->click();
  auto* sheet = waitShown<common::ActionSheet>();
  ASSERT_NE(sheet, nullptr) << "the menu button opens the track's actions";
  snapshot("track_actions_from_tracks_list");
  ASSERT_EQ(sheet->row(0)->accessibleName(), "Rename");
  // A QPointer turns null when the sheet is destroyed, which is how the wait further down learns
  // that it has gone.
  const QPointer<common::ActionSheet> firstSheet = sheet;
  static_cast<QAbstractButton*>(sheet->row(0))->click();
  // The rename dialog's field, not the page's search field.
  QLineEdit* field = nullptr;
  runLoopUntil([&] {
    settle();
    // The list's search field is a descendant of the page and is left out by the ancestor test;
    // what remains visible is the dialog's field.
    for (auto* edit : view->findChildren<QLineEdit*>()) {
      if (edit->isVisible() && !page->isAncestorOf(edit)) field = edit;
    }
    return field != nullptr;
  });
  ASSERT_NE(field, nullptr) << "Rename asks the new title";
  field->setText("Morning flight");
  snapshot("track_rename_from_actions");
  QAbstractButton* save = buttonLabelled("Save");
  ASSERT_NE(save, nullptr);
  save->click();
  // Waits on the stored title and not on the list's text, so it passes only once the rename has
  // reached the index.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return held("pathtrk01").title == "Morning flight";
  }));

  page = view->findChild<map::UserTrackListPage*>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return page->rows().size() == 1u;
  }));
  // The first actions sheet is gone before the second opens, so the kind
  // picker found below is the new sheet's and not the one sliding away.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return firstSheet.isNull();
  }));
  page->rows()[0]->menuButton()->click();
  sheet = waitShown<common::ActionSheet>();
  ASSERT_NE(sheet, nullptr);
  common::SegmentedPickerView* kinds = nullptr;
  for (QWidget* child : sheet->section()->findChildren<QWidget*>()) {
    if (auto* picker = dynamic_cast<common::SegmentedPickerView*>(child)) kinds = picker;
  }
  ASSERT_NE(kinds, nullptr);
  // The segments are areas within one widget and not buttons, so the tap is aimed at the centre of
  // the second one, index 1, which must stand for the rocket kind.
  const QPoint rocket = kinds->segmentRect(1).center().toPoint();
  QMouseEvent press(QEvent::MouseButtonPress, rocket, kinds->mapToGlobal(rocket), Qt::LeftButton, Qt::LeftButton, {});
  // The release names the left button as the one that changed but reports no button as still held,
  // as a real release does.
  QMouseEvent release(QEvent::MouseButtonRelease, rocket, kinds->mapToGlobal(rocket), Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(kinds, &press);
  QCoreApplication::sendEvent(kinds, &release);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return held("pathtrk01").kind == user_data::TrackKind::rocket;
  }));
  // The index outlives the test, so a track left behind would add a second row to the lists of
  // later tests.
  runTask(user_data::trackIndex().deleteTrack("pathtrk01"));
}

TEST_F(TrackActionsPathTest, AnUntimedTrackAsksItsTimesBeforeItOpens) {
  settle();
  // The override times are both 0 and the default samples carry null in the time position, so
  // nothing places this track in time.
  store("pathtrk02", {{"t", "Ridge path"}, {"k", 2}, {"tm", 2}, {"os", 0}, {"oe", 0}});
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 1u);
  QWidget* row = page->rows()[0];
  const QPoint centre = row->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, centre, row->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(row, &press);
  QCoreApplication::sendEvent(row, &release);
  auto* dialog = waitShown<map::TrackTimesDialog>();
  ASSERT_NE(dialog, nullptr) << "a track without times asks them first";
  snapshot("track_times_dialog");
  // Kept as a copy of the dialog's first proposal: it supplies the end to put back and the times
  // expected in the store.
  const auto draft = dialog->draft();
  // One minute, 60,000 ms, before the start, a span the dialog must not let through.
  dialog->setEnd(draft.startMs - 60'000);
  settle();
  snapshot("track_times_dialog_end_before_start");
  EXPECT_FALSE(dialog->openButton()->isEnabled());
  // The valid end has to return before the click, because Qt ignores click() on a disabled button.
  dialog->setEnd(draft.endMs);
  dialog->openButton()->click();
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return held("pathtrk02").overrideStart == draft.startMs;
  }));
  // The draft counts milliseconds and the track microseconds: a span of one hour, 3,600,000 ms, is
  // held as 3,600,000,000.
  EXPECT_EQ(held("pathtrk02").durationMicroseconds, (draft.endMs - draft.startMs) * 1000);
  runTask(user_data::trackIndex().deleteTrack("pathtrk02"));
}

TEST_F(TrackActionsPathTest, FindCenterSelectsTheWalkedCentreOrSaysWhyNot) {
  settle();
  // Once round a 30 m circle about 46.0, 7.0 and back to the start.
  json loop = json::array();
  // Steps of 22.5 degrees; i = 16 repeats the angle of i = 0, so 17 samples close the ring.
  for (int i = 0; i <= 16; ++i) {
    const double angle = 2 * std::numbers::pi * i / 16;
    // A degree of latitude is taken as 111,195 m, so 30 m is about 0.00027 degrees. A degree of
    // longitude shrinks by cos 46, about 0.695, so the same 30 m needs about 0.00039 degrees;
    // without that division the ring would be an ellipse.
    loop.push_back(json::array({46.0 + 30 * std::sin(angle) / 111'195.0,
                                7.0 + 30 * std::cos(angle) / (111'195.0 * std::cos(46.0 * std::numbers::pi / 180)), 0,
                                nullptr, nullptr, nullptr, nullptr}));
  }
  store("pathtrk03", {{"t", "Chapel"}, {"k", 2}, {"tm", 2}, {"os", 0}, {"oe", 0}}, loop);
  ASSERT_TRUE(tapAction("Find center")) << "a trail offers Find center";
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return map::selectedMapLocation().value().has_value();
  })) << "the measured centre becomes the selected place";
  const auto selected = *map::selectedMapLocation().value();
  // The tolerance of 0.00001 degrees is about 1 m, so a point on the walked ring, 30 m out, would
  // not pass for its centre.
  EXPECT_NEAR(selected.point.latitude, 46.0, 1e-5);
  EXPECT_NEAR(selected.point.longitude, 7.0, 1e-5);
  EXPECT_EQ(selected.title, "Center of Chapel");
  EXPECT_EQ(root->navigator().routes().size(), 1u) << "the pages above the home map close";
  snapshot("track_find_center_result");
  // Deleted before the next track is stored, because tapAction gives up unless exactly one is
  // listed.
  runTask(user_data::trackIndex().deleteTrack("pathtrk03"));
  settle();

  store("pathtrk04", {{"t", "Short"}, {"k", 2}, {"tm", 2}, {"os", 0}, {"oe", 0}});
  ASSERT_TRUE(tapAction("Find center"));
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return labelShown("This track is too short to find a center from.");
  })) << "two samples are too few";
  snapshot("track_find_center_too_short");
  runTask(user_data::trackIndex().deleteTrack("pathtrk04"));
  // The measured place stays selected for the process: the next started app
  // would open with it and its marker's animation.
  map::clearHomeSelection();
}

}  // namespace
}  // namespace orvane::root
