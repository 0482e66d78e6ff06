/*
 * Tests how the current planning state is saved as a shot under a plan: the dialog's JSON answer
 * is read, a parent is chosen, made or taken from the active plan, and the shot's document is
 * written. The store is the real one behind the sync service, while PlanWorld fills the ports
 * through which the actions reach the session, the active plan and the undo list. Tests therefore
 * check two things side by side, the JSON documents read back from the store and the ordered log
 * of port calls. The active plan in PlanWorld is shared state: a commit or a plan opening sets it,
 * and later steps read it.
 */
#include "user_data/plans/plan_saving_actions.h"

#include <gtest/gtest.h>

#include "user_data/reminders/reminder_list.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "map/selection/ui/plans/ports.h"
#include "root/startup/planning_to_map.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// PlanWorld writes this into each record it makes, so finding it in a stored document or in the
// planning context shows that the value came from the current state and not from an older
// document.
constexpr std::int64_t kPlanTime = 1'700'000'000'000;

// The text is taken by value so that the coroutine frame owns it; the action may await the task
// after the caller's argument is gone. It arrives in the shot as its description.
QCoro::Task<std::string> ready(std::string text) { co_return text; }

user_data::UserDataSyncService& service() { return user_data::userDataSyncService(); }
// Asks the service on each call, because a reference kept from before closeStoreForTesting would
// belong to a closed store.
user_data::UserDataStore& store() { return *runTask(service().getUserDataStore()); }

// Gives a null document when no row has this sid, so a comparison with an expected value fails as
// an ordinary expectation instead of the parse throwing.
json storedDocument(const std::string& sid) {
  const auto item = user_data::readStoredItem(store(), user_data::OrvaneUserDataKind::plan, sid);
  return item ? json::parse(item->data) : json();
}

// The plan records and the home shell as the actions see them: an active plan
// reference, a working session with unsaved documents, and the calls made.
struct PlanWorld {
  // Empty means that no plan is active. Both the commit and setActivePlan write it, so a test can
  // see which plan an action ended on.
  std::optional<ActivePlan> active;
  std::map<std::string, json> unsaved;
  // Titles by sid as typed, with their blanks; trimming them is left to the code under test.
  std::map<std::string, std::string> editedTitles;
  // One entry per logged call, in call order. Tests compare the whole list or its ends, so another
  // log line in a callback changes their expectations.
  std::vector<std::string> calls;
  // The undo function comes first and the redo function second, in the order the edits were
  // recorded. Nothing runs them until a test does.
  std::vector<std::pair<std::function<QCoro::Task<>()>, std::function<QCoro::Task<>()>>> undoSteps;
  bool hotspotFails = false;

  // The overloads of fill are told apart by the port type alone. Their closures hold the address
  // of this object, so it must neither move nor go away while a port is filled.
  void fill(PlanRecordsPort& port) {
    port.readActivePlan = [this]() -> QCoro::Task<std::optional<ActivePlan>> {
      // A copy: co_return of a member would move it away.
      std::optional<ActivePlan> reference = active;
      co_return reference;
    };
    port.saveCurrentViewToPlan = [this]() -> QCoro::Task<> {
      // Logged before the check, so a commit with a plan already active leaves an entry too,
      // although it changes nothing else here.
      calls.push_back("commit");
      if (!active) {
        // The working session becomes a plan of its own when none is active.
        const std::string sid = "lastsession" + std::to_string(++sessions);
        auto save = service().savePlanRecord(json{{"title", "Last session"}}.dump(), sid);
        co_await std::move(save);
        // Set only after the save has finished, so code that reads the active plan next finds its
        // row in the store.
        active = ActivePlan{sid, "Last session"};
      }
    };
    port.newPlanRecord = [this](std::string title, int priority, std::string description) {
      calls.push_back("record " + title);
      json record = {{"title", title}, {"description", description}, {"ephemeris", {{"currentTime", kPlanTime}}}};
      // A priority of 0 leaves the key out instead of storing 0, so a document without the key and
      // one of priority 0 mean the same.
      if (priority > 0) record["priority"] = priority;
      return record;
    };
    port.unsavedPlanDocument = [this](const std::string& sid) -> std::optional<json> {
      const auto it = unsaved.find(sid);
      // The explicit optional gives both branches a common type, and the document is copied, so
      // the map still holds it after the call.
      return it == unsaved.end() ? std::nullopt : std::optional<json>(it->second);
    };
    port.editedPlanTitle = [this](const std::string& sid) -> std::optional<std::string> {
      const auto it = editedTitles.find(sid);
      return it == editedTitles.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    port.refreshActivePlanTitle = [this] { calls.push_back("refresh title"); };
    port.reportPlanHotspot = [this](json plan) -> QCoro::Task<> {
      calls.push_back("hotspot " + plan.value("title", ""));
      // The call is logged before the throw, so even a failing report shows up in the list. The
      // exception stays in the task and is thrown again where the task is awaited.
      if (hotspotFails) throw std::runtime_error("status 500");
      co_return;
    };
  }
  void fill(user_data::PlanOpeningPort& port) {
    // The last number is ignored, so the plan becomes active whatever value the caller passes.
    port.setActivePlan = [this](std::string sid, std::string title, std::int64_t) -> QCoro::Task<> {
      calls.push_back("active " + title);
      active = ActivePlan{sid, title};
      co_return;
    };
  }
  // Used for a shot whose row has no title; the odd wording makes it easy to recognise in the call
  // log.
  void fill(HomePlanShellPort& port) { port.defaultShotTitle = [] { return std::string("Moonrise shot"); }; }
  void fill(PlanShotListPort& port) {
    port.recordShotEdit = [this](std::function<QCoro::Task<>()> undo, std::function<QCoro::Task<>()> redo) {
      undoSteps.emplace_back(std::move(undo), std::move(redo));
    };
  }

  // Counts the plans made by commits so that each gets a sid of its own, starting with
  // lastsession1.
  int sessions = 0;
};

class PlanSavingActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A store of this test's own, in its fresh home folder.
    service().closeStoreForTesting();
    // This value lives outside the fixture; a shot opened by an earlier test would otherwise still
    // be set and break the check that the active mode opens nothing.
    user_data::openedShotSid().setValue("");
  }

  // Stores a plan (a shot when `parent` is given) and answers its sid.
  std::string storePlan(const std::string& sid, json document, const std::string& parent = {}) {
    // The parent goes into the document itself, and since the document is a copy, the caller's
    // JSON stays unchanged.
    if (!parent.empty()) document["parentSid"] = parent;
    // The fixed 1000 comes back as the row's localUpdatedAt, which lets a test tell a kept time
    // from a new one.
    runTask(service().savePlanRecord(document.dump(), sid, 1000));
    return sid;
  }
  SavePlanAnswer answer(std::string title, ShotParent target, int priority = 0) {
    return {.title = std::move(title), .target = std::move(target), .priority = priority};
  }

  // Must stay declared before the fills below: members are destroyed in reverse order, so the
  // world outlives the closures that point to it.
  PlanWorld world;
  ScopedPortFill<PlanRecordsPort> records{planRecordsPort, [this](PlanRecordsPort& p) { world.fill(p); }};
  ScopedPortFill<user_data::PlanOpeningPort> opening{user_data::planOpeningPort,
                                                     [this](user_data::PlanOpeningPort& p) { world.fill(p); }};
  ScopedPortFill<HomePlanShellPort> shell{homePlanShellPort, [this](HomePlanShellPort& p) { world.fill(p); }};
  ScopedPortFill<PlanShotListPort> shotList{planShotListPort, [this](PlanShotListPort& p) { world.fill(p); }};
  // Stands for an open view; passing nullptr in its place is how the tests say that the view has
  // gone.
  QWidget view;
};

TEST(SavePlanAnswerReading, ReadsTheModesAndRejectsWhatCannotBeSaved) {
  struct Case {
    const char* answer;
    std::optional<SavePlanAnswer> expected;
  };
  // The priority is limited to 0 through 3, so 9 becomes 3 and -1 becomes 0. A plan title loses
  // its outer blanks, and a missing shot title is read as empty. An existing target without a sid,
  // an unknown mode, a missing target and a JSON array each give no answer at all.
  const Case cases[] = {
      {R"({"title":"Dawn","priority":2,"target":{"mode":"active"}})",
       SavePlanAnswer{"Dawn", {ShotParentKind::active, "", std::nullopt}, 2}},
      {R"({"title":"Dawn","priority":9,"target":{"mode":"newPlan","title":" Alps "}})",
       SavePlanAnswer{"Dawn", {ShotParentKind::newPlan, "", "Alps"}, 3}},
      {R"({"target":{"mode":"existing","sid":"p1"},"priority":-1})",
       SavePlanAnswer{"", {ShotParentKind::existing, "p1", std::nullopt}, 0}},
      {R"({"target":{"mode":"existing"}})", std::nullopt},
      {R"({"target":{"mode":"other"}})", std::nullopt},
      {R"({"title":"no target"})", std::nullopt},
      {R"([1,2])", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readSavePlanAnswer(json::parse(c.answer)), c.expected) << c.answer;
}

TEST_F(PlanSavingActionsTest, ABlankTitleSavesTheShotAsUntitledUnderTheChosenPlan) {
  const std::string plan = storePlan("existingplan", {{"title", "Dolomites"}});
  // The first two titles are blank once trimmed and become "Untitled plan"; the third is stored as
  // "Dawn". Each pass makes a new shot under the same plan.
  for (const char* title : {"", "   ", " Dawn "}) {
    const auto sid = runTask(saveCurrentPlanAction(&view, answer(title, {ShotParentKind::existing, plan}), ready("")));
    ASSERT_TRUE(sid);
    EXPECT_EQ(sid->size(), 24u);
    const json shot = storedDocument(*sid);
    EXPECT_EQ(shot["title"], std::string(title) == " Dawn " ? "Dawn" : "Untitled plan") << title;
    EXPECT_EQ(shot["parentSid"], plan);
    EXPECT_TRUE(shot.contains("modifiedAt"));
  }
  ASSERT_TRUE(world.active);
  EXPECT_EQ(world.active->sid, plan) << "the chosen plan becomes the active one";
  EXPECT_NE(std::find(world.calls.begin(), world.calls.end(), "active Dolomites"), world.calls.end())
      << "its title is read from the store";
  EXPECT_TRUE(storedDocument(plan).contains("modifiedAt")) << "the parent is stamped";
}

TEST_F(PlanSavingActionsTest, SavingIntoTheActivePlanWithoutOneCreatesLastSessionFirst) {
  const auto sid = runTask(
      saveCurrentPlanAction(&view, answer("Milky Way", {ShotParentKind::active}, 2), ready("24 mm, clear sky")));
  ASSERT_TRUE(sid);
  ASSERT_TRUE(world.active);
  EXPECT_EQ(world.active->title, "Last session");
  const json shot = storedDocument(*sid);
  EXPECT_EQ(shot["parentSid"], world.active->sid);
  EXPECT_EQ(shot["description"], "24 mm, clear sky");
  EXPECT_EQ(shot["priority"], 2);
  // The commit has to come first, since it creates the plan whose sid the shot then carries as its
  // parent. The title refresh comes last, after the shot and its hotspot report.
  EXPECT_EQ(world.calls.front(), "commit");
  EXPECT_EQ(world.calls.back(), "refresh title");
  EXPECT_NE(std::find(world.calls.begin(), world.calls.end(), "hotspot Milky Way"), world.calls.end());
  EXPECT_EQ(user_data::openedShotSid().value(), "") << "the shot is not opened in the active mode";
}

TEST_F(PlanSavingActionsTest, ANewPlanWritesThePreviousPlanBackAndOpensTheNewShot) {
  const std::string previous = storePlan("previousplan", {{"title", "Old"}});
  world.active = ActivePlan{previous, "Old"};
  // Only this document has the map, not the stored row, so a latitude of 1.5 in the store proves
  // that the unsaved state was written back.
  world.unsaved[previous] = {{"title", "Old"}, {"map", {{"lat", 1.5}}}};
  world.editedTitles[previous] = " Renamed ";

  const auto sid = runTask(saveCurrentPlanAction(
      &view, answer("Shot", {ShotParentKind::newPlan, "", std::string("Alps trip")}), ready("")));
  ASSERT_TRUE(sid);

  const auto back = user_data::readStoredItem(store(), user_data::OrvaneUserDataKind::plan, previous);
  ASSERT_TRUE(back);
  // The edited title wins over the "Old" of the unsaved document and is trimmed on the way.
  EXPECT_EQ(json::parse(back->data)["title"], "Renamed");
  EXPECT_EQ(json::parse(back->data)["map"]["lat"], 1.5);
  EXPECT_EQ(back->localUpdatedAt, 1000) << "the written-back plan keeps its local update time";

  const json shot = storedDocument(*sid);
  // The new plan's sid is generated during the save, so the shot's own document is the only place
  // the test can take it from.
  const std::string parent = shot["parentSid"];
  EXPECT_EQ(storedDocument(parent)["title"], "Alps trip");
  EXPECT_EQ(user_data::openedShotSid().value(), *sid) << "the saved shot is opened";
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kPlanTime)
      << "at its planning time";
  ASSERT_TRUE(world.active);
  EXPECT_EQ(world.active->sid, parent);
  EXPECT_EQ(world.active->title, "Alps trip");
}

TEST_F(PlanSavingActionsTest, AFailingHotspotReportIsLoggedAndTheShotStaysSaved) {
  world.hotspotFails = true;
  orvane::testing::LogCapture log;
  // Calls the saving step directly, without a view or a dialog answer. The new plan is built from
  // the shot's document, which is why the checks below look at what it does not take over: the
  // priority is gone and autoUpdateTime turns from true to false.
  const auto saved = runTask(saveShot(
      {{"title", "Dusk"}, {"priority", 2}, {"ephemeris", {{"autoUpdateTime", true}}}}, {ShotParentKind::newPlan}));
  EXPECT_EQ(storedDocument(saved.sid)["title"], "Dusk");
  EXPECT_EQ(storedDocument(saved.sid)["priority"], 2);
  const json plan = storedDocument(json::parse(saved.data)["parentSid"]);
  EXPECT_EQ(plan["title"], "Dusk") << "a new plan without a target title takes the shot's";
  EXPECT_FALSE(plan.contains("priority")) << "the plan does not take the shot's priority";
  EXPECT_EQ(plan["ephemeris"]["autoUpdateTime"], false);
  EXPECT_TRUE(log.contains("PlanHotspot save failed: status 500"));
}

TEST_F(PlanSavingActionsTest, ANewStateOfAShotKeepsItsTitleParentAndAPriorityAboveZero) {
  const std::string parent = storePlan("shotparent01", {{"title", "Coast"}});
  const std::string keeps = storePlan("shotkeeps001", {{"title", "Arch"}, {"priority", 2}}, parent);
  const std::string zero = storePlan("shotzero0001", {{"title", "Cliff"}, {"priority", 0}}, parent);

  // The list is shared by the whole process, so it is emptied here and again below, and no
  // reminder of another test takes part.
  ReminderList::instance().resetForTesting();
  ReminderList::instance().load({});
  auto reminder = std::make_shared<TimeReminder>();
  reminder->linkedPlanSid = keeps;
  ReminderList::instance().add(reminder);
  // The incoming title "ignored" and priority 1 lose to the stored "Arch" and 2, while the map and
  // the time come from the new state.
  runTask(storeShotUnderParent(
      {{"title", "ignored"}, {"priority", 1}, {"map", {{"lat", 3}}}, {"ephemeris", {{"currentTime", kPlanTime}}}},
      keeps));
  json stored = storedDocument(keeps);
  EXPECT_EQ(stored["title"], "Arch");
  EXPECT_EQ(stored["parentSid"], parent);
  EXPECT_EQ(stored["priority"], 2);
  EXPECT_EQ(stored["map"]["lat"], 3);

  // The stored 0 also wins over the incoming 1, but a 0 is expressed by leaving the key out.
  runTask(storeShotUnderParent({{"title", "x"}, {"priority", 1}}, zero));
  EXPECT_FALSE(storedDocument(zero).contains("priority")) << "a priority of 0 is not written";
  EXPECT_TRUE(storedDocument(parent).contains("modifiedAt"));
  // The plan's reminder moves to the new plan time.
  const base::DateTime planTime = base::DateTime::fromMillisecondsSinceEpoch(kPlanTime);
  // The test and the list share one reminder object, so the change made through the list is
  // visible here.
  EXPECT_EQ(reminder->dateDay, planTime.day());
  EXPECT_EQ(reminder->hour, planTime.hour());
  EXPECT_EQ(reminder->minute, planTime.minute());
  ReminderList::instance().resetForTesting();

  // The first step's undo brings the old document back; its redo the new one.
  ASSERT_EQ(world.undoSteps.size(), 2u);
  runTask(world.undoSteps[0].first());
  // Comparing the whole document also shows that the undo leaves no map, time or change stamp
  // behind.
  EXPECT_EQ(storedDocument(keeps), (json{{"title", "Arch"}, {"priority", 2}, {"parentSid", parent}}));
  runTask(world.undoSteps[0].second());
  EXPECT_EQ(storedDocument(keeps)["map"]["lat"], 3);
}

TEST_F(PlanSavingActionsTest, APlanWithoutParentOrAMissingShotIsLeftAlone) {
  const std::string root = storePlan("rootplan0001", {{"title", "Root"}});
  runTask(storeShotUnderParent({{"title", "x"}}, root));
  runTask(storeShotUnderParent({{"title", "x"}}, "missingshot0"));
  // An exact match rules out even a modifiedAt stamp on the refused plan.
  EXPECT_EQ(storedDocument(root), (json{{"title", "Root"}}));
  EXPECT_TRUE(world.calls.empty());
  EXPECT_TRUE(world.undoSteps.empty());
}

TEST_F(PlanSavingActionsTest, SavingIntoAShotCommitsTheSessionAndTakesTheDefaultTitle) {
  const std::string parent = storePlan("shotparent02", {{"title", "Lake"}});
  const std::string shotSid = storePlan("untitledshot", {{"note", 1}}, parent);
  auto shot = user_data::readStoredItem(store(), user_data::OrvaneUserDataKind::plan, shotSid);
  ASSERT_TRUE(shot);
  // The document has no title either, so the record is requested under the shell's default title.
  // The stored title still follows the stored shot, which ends as "Untitled plan" and not
  // "Moonrise shot".
  shot->title.reset();
  runTask(saveShotIntoPlan(&view, *shot, ready("50 mm")));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"commit", "record Moonrise shot"}));
  const json stored = storedDocument(shotSid);
  EXPECT_EQ(stored["description"], "50 mm");
  EXPECT_EQ(stored["title"], "Untitled plan") << "the stored shot had no title of its own";
}

TEST_F(PlanSavingActionsTest, ThePlanShotSheetsOverwriteStoresTheCurrentStateIntoTheShot) {
  // The port is emptied first so that the function found below can only come from
  // connectPlanningToMap; the earlier content is put back at the end.
  const auto previous = map::planShotOverwritePort.exchange(std::nullopt);
  root::connectPlanningToMap();
  // A reference into the port's content, valid only until the port is exchanged again, so the
  // exchange must stay after its last use.
  const auto& overwrite = map::planShotOverwritePort.get().overwritePlanWithCurrentState;
  ASSERT_TRUE(overwrite);
  const std::string parent = storePlan("overparent01", {{"title", "Lake"}});
  const std::string shotSid = storePlan("overwriteme1", {{"title", "Pier"}, {"note", 1}}, parent);

  runTask(overwrite(&view, shotSid));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"commit", "record Pier"}));
  const json stored = storedDocument(shotSid);
  EXPECT_EQ(stored["title"], "Pier");
  EXPECT_EQ(stored["parentSid"], parent);
  EXPECT_EQ(stored["ephemeris"]["currentTime"], kPlanTime) << "the shot holds the current state now";
  // Title and parent survive an overwrite, but other fields of the old document, such as this
  // note, do not.
  EXPECT_FALSE(stored.contains("note"));

  // A shot that went, or a sheet that closed, changes nothing.
  world.calls.clear();
  orvane::testing::LogCapture log;
  runTask(overwrite(&view, "goneshot0001"));
  EXPECT_TRUE(log.contains("plan shot goneshot0001 is no longer stored"));
  runTask(overwrite(nullptr, shotSid));
  EXPECT_TRUE(world.calls.empty());
  map::planShotOverwritePort.exchange(previous);
}

TEST_F(PlanSavingActionsTest, NothingHappensWithoutAView) {
  // Without a view not even the commit runs, so no "Last session" plan appears although the active
  // mode is asked for.
  EXPECT_FALSE(runTask(saveCurrentPlanAction(nullptr, answer("x", {ShotParentKind::active}), ready(""))));
  const std::string parent = storePlan("shotparent03", {{"title", "Lake"}});
  const std::string shotSid = storePlan("viewlessshot", {{"title", "Pier"}}, parent);
  runTask(saveShotIntoPlan(nullptr, *user_data::readStoredItem(store(), user_data::OrvaneUserDataKind::plan, shotSid),
                           ready("")));
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(PlanSavingActionsTest, MissingPlanRecordsAreReportedAsNotAvailable) {
  // Replaces the fixture's fill with a port whose callbacks are all empty. Being a local, it goes
  // away before the fixture's own fill does.
  ScopedPortFill<PlanRecordsPort> empty{planRecordsPort, [](PlanRecordsPort& p) { p = {}; }};
  EXPECT_THROW(runTask(saveCurrentPlanAction(&view, answer("x", {ShotParentKind::active}), ready(""))),
               PlanServiceUnavailable);
}

}  // namespace
}  // namespace orvane::user_data
