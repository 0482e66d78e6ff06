/*
 * Checks the notification settings, which are held by one shared object and saved as a single JSON
 * text in the preferences. Loading has to come before reading or setting; it drops unusable
 * entries one by one in favour of defaults, whereas the setters throw on values outside their
 * sets. The closing tests cover the plan notice service and the diagnostics on a desktop host,
 * where the service stays idle and diagnostics fail.
 */
#include "user_data/reminders/notification_settings.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "user_data/reminders/core/notification_kind.h"
#include "user_data/reminders/notification_diagnostics.h"
#include "user_data/reminders/plan_notice_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;
using K = NotificationKind;

// The settings object outlives each test, so it is reset at both ends to keep loaded values from
// reaching the next test.
class NotificationSettingsTest : public ::testing::Test {
 protected:
  NotificationSettingsTest() { settings.resetForTesting(); }
  ~NotificationSettingsTest() override { settings.resetForTesting(); }
  // Writes the raw text past the setters, which is how values they would refuse get into the
  // store. It has to be called before the settings are loaded.
  void store(const std::string& text) {
    platform::Preferences::instance().setString(NotificationSettings::kPreferenceKey, text);
  }
  NotificationSettings& settings = NotificationSettings::instance();
};

TEST_F(NotificationSettingsTest, TheKindsKeepTheirIndexOrderAndNames) {
  const std::vector<std::pair<K, std::string>> table = {
      {K::upcomingPlan, "upcomingPlan"}, {K::tomorrowPlans, "tomorrowPlans"}, {K::nextWeekPlans, "nextWeekPlans"},
      {K::modelReview, "modelReview"},   {K::feedbackReply, "feedbackReply"}, {K::followedDiscussion, "followedDiscussion"},
      {K::appUpdates, "appUpdates"}};
  for (const auto& [kind, name] : table) {
    EXPECT_EQ(notificationKindName(kind), name);
    EXPECT_EQ(notificationKindNamed(name), kind);
  }
  // The numbers are not consecutive: the seventh kind in the table has index 19, so a kind's index
  // cannot be taken from its place in this list.
  EXPECT_EQ(static_cast<int>(K::appUpdates), 19);
  EXPECT_EQ(notificationKindLabelKey(K::upcomingPlan), "nset_upcoming");
  EXPECT_EQ(notificationKindHintKey(K::followedDiscussion), "nset_discussion_hint");
  EXPECT_FALSE(notificationKindNamed("UpcomingPlan"));
}

TEST_F(NotificationSettingsTest, AnEmptyStoreGivesTheDefaults) {
  // The model review kind has no fixed default but follows this separate preference until a value
  // of its own is stored.
  platform::Preferences::instance().setBool(NotificationSettings::kModelReviewDefaultKey, true);
  runTask(settings.ensureNotificationSettingsLoaded());
  for (const K kind : {K::upcomingPlan, K::tomorrowPlans, K::nextWeekPlans, K::feedbackReply, K::appUpdates}) {
    EXPECT_FALSE(settings.isNotificationKindEnabled(kind)) << notificationKindName(kind);
  }
  EXPECT_TRUE(settings.isNotificationKindEnabled(K::modelReview)) << "follows \"_feedback_push_opt_in\"";
  EXPECT_EQ(settings.planNoticeLeadMinutes(), 30);
  // Summary times are minutes of the day: 1200 is 20 * 60, so 20:00.
  EXPECT_EQ(settings.planSummaryTime(K::tomorrowPlans), 1200);
  EXPECT_EQ(settings.planSummaryTime(K::nextWeekPlans), 1200);
  EXPECT_EQ(settings.nextWeekSummaryDay(), 7);
  // Removed by hand so that the changed default does not reach later tests. The checks above are
  // EXPECTs, which carry on after a failure, so this line is still reached.
  platform::Preferences::instance().remove(NotificationSettings::kModelReviewDefaultKey);
}

TEST_F(NotificationSettingsTest, StoredValuesAreReadLeniently) {
  platform::Preferences::instance().setBool(NotificationSettings::kModelReviewDefaultKey, true);
  // One bad entry does not discard the rest: the text "yes" and the lead of 45 fall back, while
  // 1439, the last minute of the day, is kept. 1440 is already the next day and gives 1200 again.
  store(R"({"upcomingPlan":"yes","leadMinutes":45,"modelReview":false,"tomorrowPlansTime":1439,)"
        R"("nextWeekPlansTime":1440,"nextWeekDay":1,"appUpdates":true})");
  runTask(settings.ensureNotificationSettingsLoaded());
  EXPECT_FALSE(settings.isNotificationKindEnabled(K::upcomingPlan)) << "a text entry is dropped";
  EXPECT_FALSE(settings.storedNotificationFlag(K::upcomingPlan));
  EXPECT_EQ(settings.planNoticeLeadMinutes(), 30) << "45 is not a choice";
  EXPECT_FALSE(settings.isNotificationKindEnabled(K::modelReview)) << "a stored false wins over the default";
  EXPECT_EQ(settings.planSummaryTime(K::tomorrowPlans), 1439);
  EXPECT_EQ(settings.planSummaryTime(K::nextWeekPlans), 1200);
  EXPECT_EQ(settings.nextWeekSummaryDay(), 1);
  EXPECT_EQ(settings.storedNotificationFlag(K::appUpdates), true);
  platform::Preferences::instance().remove(NotificationSettings::kModelReviewDefaultKey);

  // Back to the unloaded state, so that the next load reads the new text.
  settings.resetForTesting();
  store("[1, 2]");
  runTask(settings.ensureNotificationSettingsLoaded());
  EXPECT_TRUE(settings.loaded()) << "text that is no object leaves the values empty";
}

TEST_F(NotificationSettingsTest, SettersRefuseValuesOutsideTheirSets) {
  runTask(settings.ensureNotificationSettingsLoaded());
  // The call is not wrapped in runTask: the exception must come from the call itself, before any
  // task runs.
  EXPECT_THROW(settings.setPlanNoticeLeadMinutes(90), std::invalid_argument);
  for (const int minutes : {5, 10, 15, 30, 60, 120}) {
    runTask(settings.setPlanNoticeLeadMinutes(minutes));
    EXPECT_EQ(settings.planNoticeLeadMinutes(), minutes);
  }
  // 600 is a valid time, so it is the kind that is refused here: an upcoming plan notice has a
  // lead time and no summary time.
  EXPECT_THROW(settings.setPlanSummaryTime(K::upcomingPlan, 600), std::invalid_argument);
  EXPECT_THROW(settings.setPlanSummaryTime(K::tomorrowPlans, -1), std::invalid_argument);
  EXPECT_THROW(settings.setPlanSummaryTime(K::tomorrowPlans, 1440), std::invalid_argument);
  runTask(settings.setPlanSummaryTime(K::tomorrowPlans, 0));
  EXPECT_EQ(settings.planSummaryTime(K::tomorrowPlans), 0);
  EXPECT_THROW(settings.setNextWeekSummaryDay(0), std::invalid_argument);
  EXPECT_THROW(settings.setNextWeekSummaryDay(8), std::invalid_argument);
  runTask(settings.setNextWeekSummaryDay(3));
  runTask(settings.setNotificationKindEnabled(K::tomorrowPlans, true));
  const auto stored = platform::Preferences::instance().getString(NotificationSettings::kPreferenceKey);
  ASSERT_TRUE(stored);
  // Only values that were set are stored, with the keys in alphabetical order. The lead is 120
  // because the loop ended there, the refused values left no trace, and nextWeekPlansTime is
  // absent since it was never set.
  EXPECT_EQ(*stored, R"({"leadMinutes":120,"nextWeekDay":3,"tomorrowPlans":true,"tomorrowPlansTime":0})");
}

TEST(PlanNoticeService, StaysIdleOnTheDesktopAndOwnsTheReservedIds) {
  EXPECT_FALSE(PlanNoticeService::instance().runs());
  EXPECT_FALSE(PlanNoticeService::instance().started());
  EXPECT_FALSE(planNoticeRescheduleNowHook()) << "no reschedule hook while the service is idle";
  EXPECT_FALSE(platform::Preferences::instance().containsKey("viviz_plan_notice_jobs_v1"));
  EXPECT_EQ(planNoticeStatus().value(), PlanNoticeStatus{});
  // The reserved ids run from 1700000000 to 1799999999 with both ends included, so the values just
  // outside on either side must be left to others.
  EXPECT_FALSE(isPlanNoticeId(1699999999));
  EXPECT_TRUE(isPlanNoticeId(1700000000));
  EXPECT_TRUE(isPlanNoticeId(1799999999));
  EXPECT_FALSE(isPlanNoticeId(1800000000));
}

TEST(NotificationDiagnostics, TheDesktopHostDoesNotAnswer) {
  // The task has to fail rather than return an empty result; which exception it throws is left
  // open. The category name below needs no answer from the host.
  EXPECT_ANY_THROW(runTask(readNotificationDiagnostics()));
  EXPECT_EQ(notificationCategoryName(NotificationCategory::doNotDisturb), "doNotDisturb");
}

}  // namespace
}  // namespace orvane::user_data
