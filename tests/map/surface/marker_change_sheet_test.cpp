/*
 * Runs the confirmation of a marker change from the question to its outcome and checks which
 * callbacks run, and in what order. change() builds a change whose callbacks log to events, and
 * confirm() starts the confirmation detached, then pumps the event loop, answers the sheet once it
 * shows and waits for the end. The log, the callout flag and the count of cleared selections are
 * shared through the fixture, so a test that confirms twice must reset them in between.
 */
#include "map/surface/ui/marker_change_sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <QLabel>

#include "common/widgets/dialogs/app_navigation.h"
#include "map/regions/map_view_fixture.h"
#include "map/regions/ui/action_text_button.h"
#include "map/surface/ports.h"
#include "support/async_test_helpers.h"
#include "platform/core/async.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

enum class Answer { save, discard, dismiss };

class MarkerChangeSheetTest : public testing::MapViewTest {
 protected:
  MarkerChange change(bool saveFails = false) {
    MarkerChange made;
    // Reads the flag at the time of the call, so a test can decide beforehand whether there is a
    // callout to close.
    made.callout.isOpen = [this] { return calloutOpen; };
    made.callout.close = [this]() -> QCoro::Task<> {
      events.push_back("close callout");
      calloutOpen = false;
      co_return;
    };
    made.restoreValue = [this] { events.push_back("restore sheet"); };
    made.onDiscard = [this] { events.push_back("discard"); };
    made.onRestore = [this](const nlohmann::json& previous) { events.push_back("restore " + previous.dump()); };
    made.save = [this, saveFails]() -> QCoro::Task<> {
      events.push_back("save");
      // The co_return below makes this lambda a coroutine, so the exception is kept in the task
      // and reaches whoever awaits it instead of leaving the call itself.
      if (saveFails) throw std::runtime_error("offline");
      co_return;
    };
    made.previous = {{"lat", 35.5}, {"lng", 139.5}};
    return made;
  }

  // Hidden sheets are passed over, so one left in the window by an earlier confirmation is not
  // answered again.
  MarkerChangeSheet* shownSheet() {
    for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("markerChangeSheet"))) {
      if (widget->isVisible()) return dynamic_cast<MarkerChangeSheet*>(widget);
    }
    return nullptr;
  }

  // Runs the confirmation over the home page and answers its sheet.
  void confirm(MarkerChange made, Answer answer, bool snapshot = false) {
    bool done = false;
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine keeps
    // its parameters in its own frame but not the captures of its lambda.
    auto body = [](QPointer<const QWidget> context, MarkerChange c, bool* finished) -> QCoro::Task<> {
      co_await confirmMarkerChange(context, std::move(c));
      *finished = true;
    };
    platform::runDetached(body(home, std::move(made), &done));
    bool answered = false;
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      pump();
      // After the one answer the sheet is no longer looked up, so later passes cannot click it
      // again while the confirmation finishes.
      if (MarkerChangeSheet* sheet = !answered ? shownSheet() : nullptr) {
        answered = true;
        EXPECT_EQ(sheet->title(), "Save changes?");
        EXPECT_EQ(sheet->text(), "Save the changes to this marker?");
        EXPECT_EQ(sheet->discardButton()->text(), "Discard");
        EXPECT_EQ(sheet->saveButton()->text(), "Save");
        if (snapshot) {
          EXPECT_TRUE(window->grab().save(snapshotPath("marker_change_sheet")));
        }
        if (answer == Answer::save) sheet->saveButton()->click();
        if (answer == Answer::discard) sheet->discardButton()->click();
        // Closes the sheet without pressing either button, which must count as a discard.
        if (answer == Answer::dismiss) common::closeSheetOrPop(sheet);
      }
      return done;
    }));
    settle();
  }

  bool calloutOpen = true;
  int selectionClears = 0;
  std::vector<std::string> events;
  // Declared after selectionClears, so it is destroyed before the counter its callback writes to.
  orvane::testing::ScopedPortFill<HomeMapSurfacePort> surface{homeMapSurfacePort, [this](HomeMapSurfacePort& port) {
    port.clearHomeSelections = [this] { ++selectionClears; };
  }};
};

TEST_F(MarkerChangeSheetTest, SavingClosesTheCalloutThenSaves) {
  confirm(change(), Answer::save, true);
  EXPECT_EQ(events, (std::vector<std::string>{"close callout", "save"}));
  EXPECT_EQ(selectionClears, 1);
}

TEST_F(MarkerChangeSheetTest, DiscardingOrClosingTheSheetRestoresThePreviousPlace) {
  for (const Answer answer : {Answer::discard, Answer::dismiss}) {
    events.clear();
    selectionClears = 0;
    calloutOpen = true;
    confirm(change(), answer);
    // The previous place is dumped as compact JSON with its keys in alphabetical order, so the
    // text can be compared exactly.
    EXPECT_EQ(events, (std::vector<std::string>{"discard", "restore {\"lat\":35.5,\"lng\":139.5}", "restore sheet",
                                                "close callout"}))
        << static_cast<int>(answer);
    EXPECT_EQ(selectionClears, 1);
  }
}

TEST_F(MarkerChangeSheetTest, AFailedSaveShowsTheErrorAndStillClearsTheSelection) {
  calloutOpen = false;
  confirm(change(true), Answer::save);
  // With the callout closed beforehand, save is the sole event: nothing is closed, and a failed
  // save neither discards nor restores.
  EXPECT_EQ(events, (std::vector<std::string>{"save"}));
  EXPECT_EQ(selectionClears, 1);
  bool shown = false;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == "Could not save marker: offline") {
      shown = true;
    }
  }
  EXPECT_TRUE(shown);
}

TEST_F(MarkerChangeSheetTest, WithoutADisplayContextTheChangeIsDiscarded) {
  // A null context leaves no place to show a sheet, so the task must end by itself without an
  // answer.
  orvane::testing::runTask(confirmMarkerChange(nullptr, change()));
  EXPECT_EQ(events.front(), "discard");
  EXPECT_EQ(selectionClears, 1);
}

}  // namespace
}  // namespace orvane::map
