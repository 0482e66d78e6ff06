/*
 * Checks how the stored feedback draft is read back through the preferences: a missing or empty
 * entry gives nothing, a contact stored as JSON comes back equal, and a damaged entry gives
 * nothing but leaves a log line.
 */
#include "community/feedback/feedback_draft.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/log_capture.h"

namespace orvane::community {
namespace {

class FeedbackDraftStoreTest : public ::testing::Test {
 protected:
  // The preferences are shared by the whole process, so a draft left here would break the next
  // test's "no draft stored" start.
  void TearDown() override { platform::Preferences::instance().remove(kFeedbackDraftPreference); }
};

TEST_F(FeedbackDraftStoreTest, ReadsTheDraftTheFormKeeps) {
  EXPECT_EQ(loadFeedbackDraft(), std::nullopt) << "no draft stored";
  auto& prefs = platform::Preferences::instance();
  prefs.setString(kFeedbackDraftPreference, "");
  EXPECT_EQ(loadFeedbackDraft(), std::nullopt);

  const FeedbackContact typed{"Ana", "", "", "Add a card for tides", FeedbackType::newCardIdea};
  prefs.setString(kFeedbackDraftPreference, feedbackContactToJson(typed).dump());
  EXPECT_EQ(loadFeedbackDraft(), typed);
}

TEST_F(FeedbackDraftStoreTest, ADamagedDraftIsLoggedAndGivesNone) {
  testing::LogCapture log;
  // The text stops after the colon, so the parser itself fails.
  platform::Preferences::instance().setString(kFeedbackDraftPreference, "{\"content\":");
  EXPECT_EQ(loadFeedbackDraft(), std::nullopt);
  EXPECT_TRUE(log.contains("feedback_draft_v1"));
}

}  // namespace
}  // namespace orvane::community
