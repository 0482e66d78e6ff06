/*
 * Tests the edits made to a shot that is already stored, namely its priority, its title and its
 * deletion, and the questions asked about a plan's reminders. The edits run through the sync
 * service, and the tests read the rows back to see what changed in the shot and its parent.
 * Renaming also reaches the active plan reference, and deleting also adds a step to the scene
 * history; both live outside the fixture, so the tests that touch them clear them again. The
 * reminder tests need no store and work on plain lists.
 */
#include "user_data/plans/plan_shot_edits.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "platform/core/preferences.h"
#include "platform/core/frame_scheduler.h"
#include "support/task_runner.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/plan_records.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }
UserDataStore& store() { return *runTask(service().getUserDataStore()); }
// The row must exist, since the result of the lookup is dereferenced without a check.
json documentOf(const std::string& sid) { return json::parse(loadPlanRow(store(), sid)->data); }

// The sheet's edits stamp seconds; the lists read them as the milliseconds
// of the same moment.
void expectStampedInSecondsNow(const std::string& sid) {
  const std::int64_t nowMs = base::DateTime::now().millisecondsSinceEpoch();
  const std::int64_t stamped = documentOf(sid).at("modifiedAt").get<std::int64_t>();
  // The tolerance is ten minutes in both checks, 600 seconds here and 600'000 milliseconds below.
  // A stamp written in milliseconds would be about a thousand times too large and fail at once.
  EXPECT_NEAR(static_cast<double>(stamped), static_cast<double>(nowMs / 1000), 600.0) << sid;
  EXPECT_NEAR(static_cast<double>(itemModifiedAt(*loadPlanRow(store(), sid), nowMs)), static_cast<double>(nowMs),
              600'000.0)
      << sid;
}

class PlanShotEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A store of this test's own, in its fresh home folder.
    service().closeStoreForTesting();
    runTask(service().savePlanRecord(json{{"title", "Parent"}}.dump(), "shotparent01"));
    // The tags are a field that no edit here touches; finding them after a rename shows that the
    // rest of the document is kept.
    runTask(service().savePlanRecord(json{{"title", "Dawn"}, {"parentSid", "shotparent01"}, {"tags", "x"}}.dump(),
                                     "shotedits001"));
  }
  void TearDown() override {
    // The test of the deletion has already removed this shot by the time this runs, so the call
    // also has to cope with a sid that is not stored.
    runTask(service().deletePlanRecord("shotedits001"));
    runTask(service().deletePlanRecord("shotparent01"));
  }
};

TEST_F(PlanShotEditsTest, PriorityIsLimitedAndWrittenOnlyWhenItChanges) {
  EXPECT_FALSE(runTask(setPlanShotPriority(service(), "shotedits001", 0)));  // 0 again writes nothing
  // 7 is cut to the upper limit of 3. Asking for 3 afterwards therefore equals the stored value
  // and reports that nothing was written.
  EXPECT_TRUE(runTask(setPlanShotPriority(service(), "shotedits001", 7)));
  EXPECT_EQ(documentOf("shotedits001")["priority"], 3);
  expectStampedInSecondsNow("shotedits001");
  EXPECT_EQ(documentOf("shotedits001")["parentSid"], "shotparent01");
  EXPECT_FALSE(runTask(setPlanShotPriority(service(), "shotedits001", 3)));
  // Going back to 0 is a real change and returns true, but it removes the key instead of storing a
  // 0.
  EXPECT_TRUE(runTask(setPlanShotPriority(service(), "shotedits001", 0)));
  EXPECT_FALSE(documentOf("shotedits001").contains("priority"));
  EXPECT_TRUE(documentOf("shotparent01").contains("modifiedAt"));
  // A sid that is not stored gives false and no exception.
  EXPECT_FALSE(runTask(setPlanShotPriority(service(), "noshot000001", 2)));
}

TEST_F(PlanShotEditsTest, RenameKeepsTheStoredTitleForABlankName) {
  runTask(renamePlanShot(service(), "shotedits001", "  "));
  EXPECT_EQ(documentOf("shotedits001")["title"], "Dawn");
  EXPECT_EQ(documentOf("shotedits001")["tags"], "x");
  runTask(renamePlanShot(service(), "shotedits001", " Dusk "));
  EXPECT_EQ(documentOf("shotedits001")["title"], "Dusk");
  expectStampedInSecondsNow("shotedits001");
  // Here the stored title is blank as well, so there is nothing to keep and the rename falls back
  // to "Untitled plan". TearDown does not know this sid, so the test deletes the row itself.
  runTask(service().savePlanRecord(json{{"title", " "}}.dump(), "shotblank001"));
  runTask(renamePlanShot(service(), "shotblank001", ""));
  EXPECT_EQ(documentOf("shotblank001")["title"], "Untitled plan");
  runTask(service().deletePlanRecord("shotblank001"));
}

TEST_F(PlanShotEditsTest, RenamingTheActivePlanRenamesTheActivePlanReference) {
  runTask(setActivePlan("shotparent01", "Parent", currentPlanGeneration()));
  runTask(renamePlanShot(service(), "shotedits001", "Dusk"));
  EXPECT_EQ(activePlanNotifier().value()->title, "Parent") << "another plan's rename leaves it";

  runTask(renamePlanShot(service(), "shotparent01", " Valley "));
  ASSERT_TRUE(activePlanNotifier().value());
  EXPECT_EQ(activePlanNotifier().value()->sid, "shotparent01");
  // The new title has to arrive trimmed in three places: the notifier, the stored preference and
  // the title that activePlanTitle answers.
  EXPECT_EQ(activePlanNotifier().value()->title, "Valley");
  EXPECT_EQ(platform::Preferences::instance().getString(kActivePlanTitleKey), "Valley");
  EXPECT_EQ(activePlanTitle(), "Valley");
  // The active plan would otherwise remain set for the tests that follow.
  runTask(clearActivePlan(currentPlanGeneration()));
}

TEST_F(PlanShotEditsTest, RenamingTheAutosavedSessionMakesANewPlanAndDropsTheAutosave) {
  const std::string autosave(kSessionAutosaveSid);
  // The autosave is given a parent on purpose, to show below that the plan made from it has none.
  runTask(service().savePlanRecord(json{{"title", "Last session"}, {"parentSid", "shotparent01"}}.dump(), autosave));
  runTask(renamePlanShot(service(), autosave, "Ridge at dawn"));
  EXPECT_FALSE(loadPlanRow(store(), autosave));
  bool found = false;
  // The new plan gets a sid the test does not know, so it is searched for by its title.
  for (const auto& summary : queryUserDataItemSummaries(store(), "", OrvaneUserDataKind::plan)) {
    // With exceptions switched off, unreadable data gives a value that is no object, and the loop
    // skips that row.
    const json document = json::parse(summary.item.data, nullptr, false);
    if (!document.is_object() || document.value("title", "") != "Ridge at dawn") continue;
    found = true;
    EXPECT_FALSE(document.contains("parentSid"));
    // A time in seconds is about 1.7 billion and lies between the two bounds, while one in
    // milliseconds is far above the upper one. A missing stamp becomes -1, which passes this check
    // but fails the next.
    EXPECT_LT(document.value("modifiedAt", std::int64_t{-1}), std::int64_t{100'000'000'000}) << "seconds";
    EXPECT_GT(document.value("modifiedAt", std::int64_t{-1}), std::int64_t{1'700'000'000});
    runTask(service().deletePlanRecord(summary.item.sid));
  }
  EXPECT_TRUE(found);
}

TEST_F(PlanShotEditsTest, DeleteRemovesTheShotFromItsParent) {
  // Steps left by earlier edits would otherwise be mixed with the deletion that the undo below has
  // to find.
  sceneHistory().reset();
  const std::string data = loadPlanRow(store(), "shotedits001")->data;
  runTask(deletePlanShot(service(), "shotedits001"));
  EXPECT_FALSE(loadPlanRow(store(), "shotedits001"));
  EXPECT_TRUE(childItemSids(store(), OrvaneUserDataKind::plan, "shotparent01").empty());

  // The deletion is a step of the history: undo stores the shot again, redo deletes it.
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_EQ(sceneHistory().nextUndo(), SceneChangeKind::deleteShot);
  runTask(sceneHistory().undo());
  const auto restored = loadPlanRow(store(), "shotedits001");
  ASSERT_TRUE(restored);
  // The text must be identical, so undoing a deletion adds no new change stamp.
  EXPECT_EQ(restored->data, data);
  EXPECT_EQ(childItemSids(store(), OrvaneUserDataKind::plan, "shotparent01").size(), 1u);
  runTask(sceneHistory().redo());
  EXPECT_FALSE(loadPlanRow(store(), "shotedits001"));
  sceneHistory().reset();
}

TEST(PlanReminders, SnapshotAndActiveState) {
  auto reminder = std::make_shared<TimeReminder>();
  reminder->linkedPlanSid = "p1";
  reminder->enabled = true;
  reminder->durations.assign({0, 600});
  reminder->note = "Moonrise";
  // An interval reminder carries time fields too but is no plan's reminder.
  auto interval = std::make_shared<IntervalReminder>();
  interval->linkedPlanSid = "p2";
  const std::vector<std::shared_ptr<Reminder>> reminders = {interval, reminder};
  EXPECT_EQ(planReminderSnapshot(reminders, "p1"), (PlanReminderSnapshot{{0, 600}, true, "Moonrise"}));
  EXPECT_FALSE(planReminderSnapshot(reminders, "p2"));
  // The reminder is enabled at this point, but that alone is not enough: its list of times is
  // still empty.
  EXPECT_FALSE(planHasActiveReminder(reminders, "p1"));  // nothing pending
  // This time is long past and still counts, so the active state depends on an entry being there,
  // not on the clock. The pending check in the next test does compare with a given time.
  reminder->times.push_back(reminderTimeEntry(1000, 7));
  EXPECT_TRUE(planHasActiveReminder(reminders, "p1"));
  reminder->enabled = false;
  EXPECT_FALSE(planHasActiveReminder(reminders, "p1"));
}

TEST(PlanReminders, OnlyANotificationStillToComeIsPending) {
  auto reminder = std::make_shared<TimeReminder>();
  reminder->linkedPlanSid = "p1";
  reminder->enabled = true;
  const std::vector<std::shared_ptr<Reminder>> reminders = {reminder};
  const std::int64_t now = 1'700'000'000'000;
  EXPECT_FALSE(planHasPendingReminder(reminders, "p1", now)) << "no notification";
  reminder->times.push_back(reminderTimeEntry(now - 60'000, 1));
  // An entry at exactly the current moment counts as fired; the one at now + 1 further down is the
  // first that is pending.
  reminder->times.push_back(reminderTimeEntry(now, 2));
  EXPECT_FALSE(planHasPendingReminder(reminders, "p1", now)) << "all have fired";
  // One entry has no time and the next has a text that is no time; both are passed over without an
  // error and make nothing pending.
  reminder->times.push_back(nlohmann::ordered_json{{"id", 3}});
  reminder->times.push_back(nlohmann::ordered_json{{"dateTime", "tomorrow"}, {"id", 4}});
  EXPECT_FALSE(planHasPendingReminder(reminders, "p1", now)) << "entries without a time";
  reminder->times.push_back(reminderTimeEntry(now + 1, 5));
  EXPECT_TRUE(planHasPendingReminder(reminders, "p1", now));
  EXPECT_FALSE(planHasPendingReminder(reminders, "p2", now)) << "another plan";
  reminder->enabled = false;
  EXPECT_FALSE(planHasPendingReminder(reminders, "p1", now)) << "switched off";
}

}  // namespace
}  // namespace orvane::user_data
