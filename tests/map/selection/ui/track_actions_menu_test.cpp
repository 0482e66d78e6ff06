/*
 * Runs the track actions against the real track index, sheets and dialogs and checks what ends up
 * in the stored track. A test saves a track with store(), makes a TrackActionsMenu or opens a
 * sheet from a copy of it, and reads the result back with held(). Actions that need no answer run
 * to their end with runTask; those that wait for a dialog start detached, and settle() brings the
 * dialog up so that the test can click in it. `changed` counts the calls of the menu's callback.
 * The times dialog is tested alone, with tracks that are never stored.
 */
#include "map/selection/ui/tracks/track_actions_menu.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/action_sheet.h"
#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/region_fill_dialog.h"
#include "map/selection/ui/tracks/aircraft_type_picker.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/track_times_dialog.h"
#include "map/selection/ui/tracks/vehicle_length_sheet.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "selection_ui_fixture.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using user_data::Track;
using user_data::TrackKind;

// A stored track and a window with a navigator, where the action sheet and
// its dialogs open.
class TrackActionsMenuTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    navigator = new platform::ui::Navigator(&window);
    navigator->resize(window.size());
    home = new QWidget;
    // `home` is the view the tests pass to the actions, so it has to sit in a route of the
    // navigator before a sheet can open from it. The settle() below lets the push finish.
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window.show();
    settle();
  }
  void TearDown() override {
    // The port is global, so types filled in by one test would otherwise reach the next. The track
    // is looked up first because a test may have deleted it or never stored one.
    trackAircraftTypesPort.clear();
    if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
  }
  // Saves `document` under `sid` with the same short path for every track; the count 2 matches the
  // two points. The index is loaded after the save has finished, so that held() finds the new
  // track.
  void store(json document) {
    document["s"] = json::array({json::array({46.0, 7.0}), json::array({46.001, 7.0})});
    document["n"] = 2;
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                              sid));
    runTask(user_data::trackIndex().load());
  }
  // Returns a copy of the track as it is now, so call it again after an action. The track must
  // exist, since the result of the search is dereferenced unchecked.
  Track held() const { return *user_data::trackIndex().findTrack(sid); }
  void settle() {
    // One round is not enough, because each step can make work for the others: an animation that
    // ends may resume a task, which may then post events or open another view.
    for (int i = 0; i < 30; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Sent explicitly, since processEvents leaves deferred deletes alone when no event loop is
      // running, and closed views would stay among the children of the window.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The shown view of type T (the sheets here have no meta-object of their own).
  template <typename T>
  T* shown() const {
    for (QWidget* child : window.findChildren<QWidget*>()) {
      // Hidden views are passed over, so a null result means that no view of this type is open.
      // The picker test relies on that to see the picker close.
      if (auto* view = dynamic_cast<T*>(child); view && view->isVisible()) return view;
    }
    return nullptr;
  }
  // Opens the menu of the stored track; `changed` counts onChanged.
  common::ActionSheet* openMenu() {
    // Detached, because the task is still waiting for a choice when the test looks at the sheet.
    platform::runDetached(showTrackActions(home, held(), [this] { ++changed; }));
    settle();
    return shown<common::ActionSheet>();
  }
  std::vector<QString> rowNames(common::ActionSheet* sheet) const {
    std::vector<QString> names;
    for (std::size_t i = 0; i < sheet->rowCount(); ++i) names.push_back(sheet->row(i)->accessibleName());
    return names;
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  // Lets settle() finish the animations without waiting for real time.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  // Each stored track uses this one id, so a test has one track at a time and TearDown needs to
  // look for just one.
  std::string sid = "trkactions01";
  int changed = 0;
};

TEST_F(TrackActionsMenuTest, SheetShowsTheTrackEntriesAndTheKindChoice) {
  store({{"t", "Evening flight"}, {"k", 0}, {"a", "B738"}, {"l", 39.47}, {"vis", true},
         {"os", 1'700'000'000'000}, {"oe", 1'700'000'600'000}});
  common::ActionSheet* sheet = openMenu();
  ASSERT_NE(sheet, nullptr);
  auto* title = dynamic_cast<common::ThemedText*>(sheet->findChild<QWidget*>("sheetTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Evening flight");
  // The length 39.47 is shown with one decimal, as 39.5. The row says "Hide" because "vis" is
  // true; the region below has no "vis" and gets "Show".
  EXPECT_EQ(rowNames(sheet), (std::vector<QString>{"Rename", "Hide", "Aircraft type: B738", "Length: 39.5 m", "Delete"}));
  ASSERT_NE(sheet->section(), nullptr);
  grabTo(&window, "track_actions_sheet");
  navigator->pop();
  settle();
  EXPECT_EQ(changed, 0);  // dismissed: nothing ran

  // The next track takes the same id, so the first one is deleted before it.
  runTask(user_data::trackIndex().deleteTrack(sid));
  store({{"t", "Lakes"}, {"regionModel", "<kml/>"}, {"os", 0}, {"oe", 0}});
  sheet = openMenu();
  ASSERT_NE(sheet, nullptr);
  // A track with a region model offers the area fill in place of the aircraft type and length
  // rows.
  EXPECT_EQ(rowNames(sheet), (std::vector<QString>{"Rename", "Show", "Area Fill", "Delete"}));
  EXPECT_EQ(sheet->section(), nullptr);  // a region has no kind
  navigator->pop();
  settle();
}

TEST_F(TrackActionsMenuTest, KindSegmentStoresOnlyAnotherKind) {
  store({{"t", "Ridge"}, {"k", 2}, {"os", 1'700'000'000'000}, {"oe", 1'700'000'600'000}});
  TrackActionsMenu menu(held(), [this] { ++changed; });
  runTask(menu.apply(home, "kind_trail"));
  // The track is a trail already, so choosing trail again stores nothing and reports nothing.
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(held().kind, TrackKind::trail);
  runTask(menu.apply(home, "kind_rocket"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(held().kind, TrackKind::rocket);
  runTask(menu.apply(home, "kind_boat"));  // no kind, no action
  runTask(menu.apply(home, "fly_away"));
  EXPECT_EQ(changed, 1);
}

TEST_F(TrackActionsMenuTest, VisibilityResetAndEditRunOnChangedOnce) {
  store({{"t", "Ridge"}, {"k", 0}, {"os", 1'700'000'000'000}, {"oe", 1'700'000'600'000}, {"so", 1'800'000'000'000}});
  // Makes sure there is an override, or the check after "reset_time" would pass without the action
  // doing anything.
  ASSERT_TRUE(held().overrideStart);
  TrackActionsMenu menu(held(), [this] { ++changed; });
  runTask(menu.apply(home, "toggle_visible"));
  // The track was stored without "vis" and so started hidden; one toggle shows it.
  EXPECT_TRUE(held().visible);
  EXPECT_EQ(changed, 1);
  runTask(menu.apply(home, "reset_time"));
  EXPECT_FALSE(held().overrideStart);
  EXPECT_EQ(changed, 2);
  runTask(menu.apply(home, "edit_track"));
  EXPECT_EQ(changed, 3);
}

TEST_F(TrackActionsMenuTest, DeleteWithoutAShownViewAsksNothing) {
  store({{"t", "Ridge"}, {"k", 0}, {"os", 0}, {"oe", 0}});
  TrackActionsMenu menu(held(), [this] { ++changed; });
  // Without a view there is nowhere to ask for confirmation, so the action ends with the track
  // kept and the callback not called.
  runTask(menu.apply(nullptr, "delete"));
  EXPECT_TRUE(user_data::trackIndex().findTrack(sid));
  EXPECT_EQ(changed, 0);
}

TEST_F(TrackActionsMenuTest, AreaFillAndDeleteGoThroughTheirDialogs) {
  store({{"t", "Lakes"}, {"regionModel", "<kml/>"}, {"os", 0}, {"oe", 0}});
  TrackActionsMenu menu(held(), [this] { ++changed; });
  platform::runDetached(menu.apply(home, "region_fill"));
  settle();
  auto* fill = shown<RegionFillDialog>();
  ASSERT_NE(fill, nullptr);
  // Read before the click, since saving closes the dialog and the pointer may not be valid after
  // that.
  const std::uint32_t saved = fill->savedFill();
  fill->saveButton()->click();
  // The stored colour can change a turn of the loop before the menu reports it.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    settle();
    return held().regionFillColor == static_cast<std::int64_t>(saved) && changed > 0;
  }));
  EXPECT_EQ(changed, 1);

  // Cancelling the confirmation keeps the track; Delete removes it.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    platform::runDetached(TrackActionsMenu(held(), [this] { ++changed; }).apply(home, "delete"));
    settle();
    QAbstractButton* answer = nullptr;
    for (auto* button : window.findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->text() == (confirm ? "Delete" : "Cancel")) answer = button;
    }
    ASSERT_NE(answer, nullptr);
    answer->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      settle();
      // On the cancelled round this holds as long as the track exists, and the settle() before it
      // gives a wrong deletion time to show. On the confirmed round it waits until the track is
      // gone.
      return user_data::trackIndex().findTrack(sid).has_value() != confirm;
    }));
  }
  // One call came from the fill, and the two rounds of the loop add two more.
  EXPECT_EQ(changed, 3);
}

TEST_F(TrackActionsMenuTest, LengthDialogStoresClearsOrLeavesTheLength) {
  store({{"t", "Ridge"}, {"k", 0}, {"l", 20.0}, {"os", 0}, {"oe", 0}});
  struct Case {
    const char* name;
    QString typed;  // empty: cancelled
    std::optional<double> stored;
  };
  // The cases run in this order on one track, and each starts from the length the one before it
  // left: 20.0, then 20.0 again, 44.5, and none. "abc" therefore meets a track without a length
  // and must not give it one.
  const std::vector<Case> cases = {
      {"cancelled", {}, 20.0}, {"set", "44.5", 44.5}, {"zero clears", "0", std::nullopt}, {"no number", "abc", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = changed;
    TrackActionsMenu menu(held(), [this] { ++changed; });
    platform::runDetached(menu.apply(home, "length"));
    settle();
    auto* sheet = shown<VehicleLengthSheet>();
    ASSERT_NE(sheet, nullptr);
    if (std::string(c.name) == "cancelled") {
      // The field opens with the stored length, written with one decimal.
      EXPECT_EQ(sheet->field()->text(), "20.0");
      sheet->cancelButton()->click();
    } else {
      sheet->field()->setText(c.typed);
      sheet->setButton()->click();
    }
    // The menu reports the change once the index has stored it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      settle();
      // Waits for the callback in the cancelled case too: the menu reports once even when the
      // length stays as it was.
      return changed != before;
    }));
    EXPECT_EQ(held().length, c.stored);
    EXPECT_EQ(changed, before + 1);
    // EXPECT_EQ does not end the loop. After a wrong length the later cases would start from the
    // wrong value and fail for no reason of their own.
    if (held().length != c.stored) break;
  }
}

TEST_F(TrackActionsMenuTest, AircraftPickerSearchesAndStoresTheType) {
  // Gives the picker a fixed list of types. It has to be filled before the sheet opens and loads
  // them.
  trackAircraftTypesPort.fill({.loadAircraftTypes = []() -> QCoro::Task<std::vector<user_data::AircraftTypeRow>> {
    co_return std::vector<user_data::AircraftTypeRow>{
        {"B738", "Boeing 737-800", 39.47, "airliner", std::nullopt},
        {"A388", "Airbus A380-800", std::nullopt, "airliner", "heavy_4e"},
        {"C172", "Cessna 172", 8.28, "cessna", std::nullopt},
    };
  }});
  store({{"t", "N123AB"}, {"k", 0}, {"l", 12.0}, {"os", 0}, {"oe", 0}});
  platform::runDetached(showAircraftTypeSheet(home, held()));
  settle();
  auto* picker = shown<AircraftTypePicker>();
  ASSERT_NE(picker, nullptr);
  // Three types and, as row 0, the choice of no type.
  EXPECT_EQ(picker->list()->rowCount(), 4);
  EXPECT_FALSE(picker->list()->rowSelected(0));  // the track has a length of its own
  grabTo(&window, "aircraft_type_picker");
  picker->searchField()->setText(" b738 ");
  // The blanks are trimmed and the case is ignored, so " b738 " finds one type. Row 0 stays during
  // a search, which makes two rows; entries() leaves it out, so entries()[0] is shown in row 1.
  ASSERT_EQ(picker->list()->rowCount(), 2);
  EXPECT_EQ(picker->list()->entries()[0].code, "B738");
  click(picker->list()->viewport(), picker->list()->rowRect(1).center());
  // The picker closes once the index has stored the type and its upload ran.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    settle();
    return shown<AircraftTypePicker>() == nullptr;
  }));
  EXPECT_EQ(held().type, std::optional<std::string>("B738"));
  EXPECT_EQ(held().length, std::nullopt);  // the type's length applies

  platform::runDetached(showAircraftTypeSheet(home, held()));
  settle();
  picker = shown<AircraftTypePicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->list()->rowSelected(1 + 1));  // B738 after A380 by name
  // Row 0 takes the type away again. The length of 12.0 does not return, because choosing B738 had
  // cleared it.
  click(picker->list()->viewport(), picker->list()->rowRect(0).center());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    settle();
    return !held().type;
  }));
  EXPECT_EQ(held().length, std::nullopt);
}

TEST_F(TrackActionsMenuTest, TimesDialogKeepsTheSpanAndChecksTheEnd) {
  Track untimed;
  untimed.id = "x";
  untimed.title = "Path";
  untimed.kind = TrackKind::trail;
  untimed.timeMode = user_data::TrackTimeMode::none;
  // 9 km along a meridian: two hours at walking pace.
  const std::vector<user_data::KmlPoint> samples = {{46.0, 7.0}, {46.0 + 9000.0 / 111'195.0, 7.0}};
  const std::int64_t start = 1'700'000'000'000;
  TrackTimesDialog dialog(untimed, samples, start, &window);
  // 9,000 m in 7,200 s is 1.25 m/s, or 4.5 km/h. The tolerance is one minute.
  EXPECT_NEAR(static_cast<double>(dialog.draft().endMs - start), 7'200'000, 60'000);
  const std::int64_t span = dialog.draft().endMs - start;
  // 86'400'000 ms is one day. Moving the start takes the end along, so the span stays the same.
  dialog.setStart(start + 86'400'000);
  EXPECT_EQ(dialog.draft().endMs, start + 86'400'000 + span);
  ASSERT_NE(dialog.endField(), nullptr);
  EXPECT_TRUE(dialog.endField()->errorLabel()->isHidden());
  // The draft now starts a day after `start`, so this end lies a day before it.
  dialog.setEnd(start);
  EXPECT_FALSE(dialog.valid());
  EXPECT_FALSE(dialog.openButton()->isEnabled());
  EXPECT_EQ(dialog.endField()->errorLabel()->text(), "Must be after the start");
  dialog.setEnd(start + 2 * 86'400'000);
  EXPECT_TRUE(dialog.valid());
  // The end is two days after `start` and the draft starts one day after it, which leaves a span
  // of one day. The choice holds that span as milliseconds times 1000, too large for 32 bits,
  // hence the std::int64_t.
  EXPECT_EQ(dialog.choice(), (TrackTimesChoice{start + 86'400'000, std::int64_t{86'400'000} * 1000}));

  Track relative = untimed;
  relative.timeMode = user_data::TrackTimeMode::relative;
  relative.recordedEnd = 600'000;
  TrackTimesDialog launch(relative, samples, start, &window);
  // A relative track is asked for its start alone: there is no end field to check, and the choice
  // carries no span.
  EXPECT_EQ(launch.endField(), nullptr);
  EXPECT_TRUE(launch.valid());
  EXPECT_EQ(launch.choice(), (TrackTimesChoice{start, std::nullopt}));
}

}  // namespace
}  // namespace orvane::map
