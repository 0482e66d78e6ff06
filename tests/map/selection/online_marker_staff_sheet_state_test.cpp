/*
 * Checks the state behind the staff sheet of an online marker: what it shows before, during and
 * after the fetch, and how it saves, deactivates and deletes. The fixture replaces the backend
 * with coroutines that log their calls, and the fetch stays suspended until a test completes the
 * answer. A focused marker gives a record at once; the fetched details then fill that record and
 * set the baseline with which edits are compared. Focus is process-wide state, so it is reset
 * around the tests.
 */
#include "map/selection/online_marker_staff_sheet_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;

// The name differs from the one focus() sets, so a title tells whether a record holds focused or
// fetched values.
OnlineMarkerDetails fetchedQuarry() {
  OnlineMarkerDetails details;
  details.marker.objectId = "Qx7";
  details.marker.name = "Quarry rim (fetched)";
  details.marker.latitude = 46.5;
  details.marker.longitude = 7.25;
  details.marker.iconId = 214;
  details.authorName = "hiroko";
  details.tags = {"rock"};
  return details;
}

// The fetch waits for `answer` to be completed by the test.
class OnlineMarkerStaffSheetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // The callbacks hold a pointer to the fixture and log into its vectors, so none of them may run
  // after the test has ended. Flags that shape the services, such as savesEdits, must be set
  // before this call.
  std::shared_ptr<OnlineMarkerStaffSheetState> start() {
    OnlineMarkerStaffServices services;
    services.fetchMarker = [this](std::string id) -> QCoro::Task<std::optional<OnlineMarkerDetails>> {
      asked.push_back(id);
      co_return co_await answer;
    };
    services.deleteMarker = [this](std::string id) -> QCoro::Task<> {
      removed.push_back(id);
      co_return;
    };
    services.deactivateMarker = [this](std::string id) -> QCoro::Task<> {
      // Read when the call is made, so a test can switch the failure on and off after start(). The
      // exception reaches whoever awaits the task.
      if (failBackend) throw std::runtime_error("HTTP 500");
      deactivated.push_back(id);
      co_return;
    };
    // Left empty otherwise, which is how the notAvailable refusal is reached.
    if (savesEdits) {
      services.saveMarkerEdits = [this](user_data::MarkerRecord& record) -> QCoro::Task<> {
        saved.push_back(record);
        // Changes the caller's record after the copy for the log was taken, so the logged record
        // does not have this key.
        record.extra["publishedActive"] = true;
        co_return;
      };
    }
    auto state = OnlineMarkerStaffSheetState::create("Qx7", services);
    state->start();
    return state;
  }
  bool savesEdits = false;
  std::vector<user_data::MarkerRecord> saved;

  // Puts a marker in focus under the same id as the sheet. A test that wants a record before the
  // fetch completes calls this before start().
  void focus(bool active) {
    common::OnlineMarker focused;
    focused.objectId = "Qx7";
    focused.name = "Quarry rim";
    focused.latitude = 46.5;
    focused.longitude = 7.25;
    focused.active = active;
    focusedOnlineMarker() = focused;
  }

  // Completing it resumes the waiting fetch before complete() returns; the tests check the new
  // state on the very next line, without running an event loop.
  platform::Completer<std::optional<OnlineMarkerDetails>> answer;
  std::vector<std::string> asked, removed, deactivated;
  bool failBackend = false;
};

TEST_F(OnlineMarkerStaffSheetStateTest, AFocusedMarkerShowsAtOnceAndTakesTheFetchedFieldsLater) {
  focus(true);
  const auto state = start();
  EXPECT_EQ(asked, std::vector<std::string>{"Qx7"});
  const auto shown = state->shownRecord();
  ASSERT_NE(shown, nullptr) << "shown before the fetch completes";
  EXPECT_EQ(shown->title, "Quarry rim");
  EXPECT_FALSE(state->loaded());

  answer.complete(fetchedQuarry());
  EXPECT_TRUE(state->loaded());
  EXPECT_FALSE(state->notFound());
  // The fetch writes into the record already shown instead of replacing it, so a body holding this
  // pointer keeps working. That is also why fetchedRecord() stays null here, unlike in the test
  // without focus.
  EXPECT_EQ(state->shownRecord(), shown) << "the record the body edits stays the same";
  EXPECT_EQ(shown->title, "Quarry rim (fetched)");
  EXPECT_EQ(state->fetchedRecord(), nullptr);
  EXPECT_EQ(state->authorName(), "hiroko");
  ASSERT_TRUE(state->fetchedBaseline());
  shown->title = "Edited";
  EXPECT_EQ(state->fetchedBaseline()->title, "Quarry rim (fetched)") << "the baseline is its own copy";
}

TEST_F(OnlineMarkerStaffSheetStateTest, WithoutAFocusedMarkerTheFetchedRecordIsShown) {
  const auto state = start();
  EXPECT_EQ(state->shownRecord(), nullptr);
  answer.complete(fetchedQuarry());
  ASSERT_NE(state->fetchedRecord(), nullptr);
  EXPECT_EQ(state->shownRecord(), state->fetchedRecord());
  EXPECT_EQ(state->shownRecord()->sid, "Qx7");
}

TEST_F(OnlineMarkerStaffSheetStateTest, AMarkerTheBackendNoLongerReturnsIsNotFoundEvenWhenFocused) {
  focus(true);
  const auto state = start();
  answer.complete(std::nullopt);
  EXPECT_TRUE(state->loaded());
  EXPECT_TRUE(state->notFound());
  // The provisional record from the focused marker is withdrawn too, once the backend says the
  // marker is gone.
  EXPECT_EQ(state->shownRecord(), nullptr);
}

TEST_F(OnlineMarkerStaffSheetStateTest, AResultAfterTheSheetClosedIsDroppedButWaitersGoOn) {
  const auto state = start();
  bool waited = false;
  // The state and the flag are passed as parameters, not captured: a coroutine keeps its
  // parameters in its own frame, while captures would die with this temporary lambda at its first
  // suspension.
  platform::runDetached([](std::shared_ptr<OnlineMarkerStaffSheetState> s, bool* done) -> QCoro::Task<> {
    co_await s->waitForFetch();
    *done = true;
  }(state, &waited));
  EXPECT_FALSE(waited);
  // Closing before the answer arrives means the details are dropped, yet waitForFetch() must still
  // return, or its waiters would hang.
  state->close();
  answer.complete(fetchedQuarry());
  EXPECT_TRUE(waited);
  EXPECT_FALSE(state->loaded());
  EXPECT_EQ(state->shownRecord(), nullptr);
}

TEST_F(OnlineMarkerStaffSheetStateTest, ReviewIsOfferedToStaffOnlyWhileTheFocusedMarkerIsInactive) {
  struct Case {
    const char* name;
    std::optional<bool> focusedActive;  // none: nothing focused
    bool staff;
    bool offered;
  };
  const Case cases[] = {
      {"inactive, staff", false, true, true},
      {"inactive, not staff", false, false, false},
      {"active, staff", true, true, false},
      {"nothing focused counts as active", std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    resetHomeSelectionForTesting();
    // A completer gives one answer, so each round needs a fresh one, just as it needs the focus
    // cleared.
    answer = {};
    if (c.focusedActive) focus(*c.focusedActive);
    const auto state = start();
    EXPECT_EQ(state->reviewAvailable(c.staff), c.offered) << c.name;
    answer.complete(fetchedQuarry());
    EXPECT_EQ(state->reviewAvailable(c.staff), c.offered) << c.name << ": the fetch does not change it";
  }
}

TEST_F(OnlineMarkerStaffSheetStateTest, SavingAnEditIsRefusedWithTheReasonForIt) {
  // Tries to save the record as shown, without edits, and gives the kind of refusal, or nothing if
  // the save did not fail with this error type.
  const auto refusal = [](OnlineMarkerStaffSheetState& state) {
    const auto failure = testing::failureOf<OnlineMarkerEditError>(state.saveEdit(*state.shownRecord()));
    return failure ? std::optional(failure->kind()) : std::nullopt;
  };
  focus(true);
  const auto state = start();
  // No save service is set in this test at all, so getting this kind first shows that the missing
  // baseline is checked before the missing service.
  EXPECT_EQ(refusal(*state), OnlineMarkerEditErrorKind::privateDetailsOnly) << "no baseline yet";
  answer.complete(fetchedQuarry());
  EXPECT_EQ(refusal(*state), OnlineMarkerEditErrorKind::notAvailable);
}

TEST_F(OnlineMarkerStaffSheetStateTest, AnEditOfTheSharedValuesIsSavedAndOneOfPrivateDetailsRefused) {
  savesEdits = true;
  focus(true);
  const auto state = start();
  answer.complete(fetchedQuarry());
  user_data::MarkerRecord renamed = *state->shownRecord();
  renamed.title = "Quarry rim north";
  testing::runTask(state->saveEdit(renamed));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].title, "Quarry rim north");
  EXPECT_EQ(saved[0].sid, std::optional<std::string>("Qx7"));
  EXPECT_EQ(state->fetchedBaseline()->title, "Quarry rim north") << "later edits are compared with the saved one";

  user_data::MarkerRecord withPhoto = *state->shownRecord();
  // Pictures are not among the shared values. The refusal comes before the service is called, so
  // the log still holds one save.
  withPhoto.pictures.push_back("p.jpg");
  const auto failure = testing::failureOf<OnlineMarkerEditError>(state->saveEdit(withPhoto));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), OnlineMarkerEditErrorKind::privateDetailsOnly);
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(OnlineMarkerStaffSheetStateTest, DeleteAndDeactivateForgetTheFocusedMarkerOnlyAfterTheBackendAnswered) {
  focus(false);
  const auto state = start();
  failBackend = true;
  EXPECT_THROW(testing::runTask(state->deactivateMarker()), std::runtime_error);
  EXPECT_TRUE(focusedOnlineMarker()) << "a failed deactivation keeps the marker";
  failBackend = false;
  testing::runTask(state->deactivateMarker());
  EXPECT_EQ(deactivated, std::vector<std::string>{"Qx7"});
  EXPECT_FALSE(focusedOnlineMarker());

  // The deactivation cleared the focus, so it is set again to show that deletion clears it as
  // well.
  focus(true);
  testing::runTask(state->deleteMarker());
  EXPECT_EQ(removed, std::vector<std::string>{"Qx7"});
  EXPECT_FALSE(focusedOnlineMarker());
  // The fetch was pending all along; answering it lets its suspended coroutine finish before the
  // fixture is destroyed.
  answer.complete(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
