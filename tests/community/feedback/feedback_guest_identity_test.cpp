/*
 * Checks how a guest of this computer keeps its identity: the secret lives in the key store, the
 * id in the preferences, and a memo answers for the rest of the run. The tests set up the stores,
 * drop the memo where a new start is meant, and then ask again. The remembered contact and the
 * clearing of the draft are covered too.
 */
#include "community/feedback/feedback_guest_identity.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <map>
#include <string>

#include "community/feedback/feedback_draft.h"
#include "platform/core/preferences.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using orvane::testing::runTask;

class FeedbackGuestIdentityTest : public ::testing::Test {
 protected:
  // The memo outlives a test, so without this call a value from an earlier test would answer
  // before the stores are read.
  void SetUp() override { forgetFeedbackGuestIdentityForTesting(); }
  void TearDown() override { forgetFeedbackGuestIdentityForTesting(); }
  testing::ScopedInMemorySecureStore keyring;
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(FeedbackGuestIdentityTest, ASecretOfTheOlderPreferenceMovesIntoTheKeyStore) {
  const std::string old(64, '7');
  // Sixty-four lower-case hex digits are the form of a valid secret, so this one is moved and not
  // replaced.
  prefs.setString(kFeedbackGuestSecretKey, old);
  EXPECT_EQ(runTask(feedbackGuestSecret()), old);
  EXPECT_EQ(keyring.values().at(kFeedbackGuestSecretKey), old);
}

TEST_F(FeedbackGuestIdentityTest, OverlappingFirstCallsMakeOneSecretAndTheRunKeepsIt) {
  prefs.remove(kFeedbackGuestSecretKey);
  auto first = feedbackGuestSecret();
  // The second call is made before the first result is awaited. Two separate secrets here would
  // leave one caller with a value that is not the stored one.
  auto second = feedbackGuestSecret();
  const std::string a = runTask(std::move(first));
  EXPECT_EQ(runTask(std::move(second)), a);
  // The memo answers for the rest of the run, even when the store changes.
  runTask(keyring.store().write(kFeedbackGuestSecretKey, std::string(64, '1')));
  EXPECT_EQ(runTask(feedbackGuestSecret()), a);
}

TEST_F(FeedbackGuestIdentityTest, AWipedPreferenceStoreGivesThisComputerTheSameIdAgain) {
  if (QSysInfo::machineUniqueId().isEmpty()) GTEST_SKIP() << "this system tells no machine id";
  prefs.remove(kFeedbackGuestIdKey);
  const std::string id = runTask(feedbackGuestId());
  // Both the memo and the preference must go; either one alone would give the old id back without
  // deriving it.
  forgetFeedbackGuestIdentityForTesting();
  prefs.remove(kFeedbackGuestIdKey);
  EXPECT_EQ(runTask(feedbackGuestId()), id) << "derived from the machine's unique id on this system";
}

TEST_F(FeedbackGuestIdentityTest, TheRememberedContactAndTheDraft) {
  prefs.remove(kFeedbackGuestContactKey);
  EXPECT_TRUE(loadFeedbackContact().empty());
  prefs.setString(kFeedbackGuestContactKey, R"({"name":"Ann","wechatId":12})");
  // A number in the stored object is turned into text, so 12 becomes "12".
  EXPECT_EQ(loadFeedbackContact(), (std::map<std::string, std::string>{{"name", "Ann"}, {"wechatId", "12"}}));
  // This is valid JSON but not an object, and it counts as no contact.
  prefs.setString(kFeedbackGuestContactKey, R"(["Ann"])");
  EXPECT_TRUE(loadFeedbackContact().empty());
  prefs.setString(kFeedbackDraftPreference, R"({"content":"x"})");
  clearFeedbackDraft();
  EXPECT_FALSE(prefs.getString(kFeedbackDraftPreference));
}

}  // namespace
}  // namespace orvane::community
