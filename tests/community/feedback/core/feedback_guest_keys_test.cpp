/*
 * Pins the guest identity helpers and the contact reader by what a caller can observe. Ids repeat
 * for a named device and differ without one, secrets must have an exact hex form, and contact JSON
 * becomes a map of texts.
 */
#include "community/feedback/core/feedback_guest_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "community/feedback/core/feedback_contact.h"

namespace orvane::community {
namespace {

TEST(FeedbackGuestKeys, TheSameDeviceGetsTheSameIdWithoutOneEachIsNew) {
  const std::string a = deriveFeedbackGuestId("machine-1");
  EXPECT_EQ(a, deriveFeedbackGuestId("machine-1"));
  EXPECT_NE(a, deriveFeedbackGuestId("machine-2"));
  // An empty device must not act as one shared device, or guests without a device name would all
  // get the same id.
  EXPECT_NE(deriveFeedbackGuestId(""), deriveFeedbackGuestId(""));
  for (const std::string& id : {a, deriveFeedbackGuestId("")}) {
    EXPECT_TRUE(isFeedbackGuestId(id)) << id;
    // The search starts at index 6, so the id's first six characters are exempt from the hex
    // check.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 6), std::string::npos) << id;
  }
}

TEST(FeedbackGuestKeys, RandomHexHasTwoLowerCaseDigitsPerByte) {
  // 32 bytes at two digits each give the 64 characters that isFeedbackGuestSecret demands.
  const std::string secret = secureRandomHex(32);
  EXPECT_TRUE(isFeedbackGuestSecret(secret)) << secret;
  EXPECT_NE(secret, secureRandomHex(32));
  EXPECT_EQ(secureRandomHex(0), "");
}

TEST(FeedbackGuestKeys, ASecretIsSixtyFourLowerCaseHexDigits) {
  EXPECT_TRUE(isFeedbackGuestSecret(std::string(64, 'f')));
  EXPECT_FALSE(isFeedbackGuestSecret(std::string(63, 'f') + "F")) << "an upper-case digit";
  EXPECT_FALSE(isFeedbackGuestSecret(std::string(63, 'f')));
  EXPECT_FALSE(isFeedbackGuestSecret(std::string(65, 'f')));
  EXPECT_FALSE(isFeedbackGuestSecret(std::string(63, 'f') + "g"));
}

TEST(FeedbackContactReading, EveryMemberAsTextAndAnythingElseAsNoContact) {
  using Contact = std::map<std::string, std::string>;
  EXPECT_EQ(parseFeedbackContact(R"({"name":"Ann","email":"a@b.c","wechatId":7,"x":null})"),
            (Contact{{"name", "Ann"}, {"email", "a@b.c"}, {"wechatId", "7"}, {"x", ""}}));
  // Broken JSON has to give an empty map too; an exception here would fail the test.
  for (const char* text : {"", "[1,2]", "\"Ann\"", "{not json"}) EXPECT_TRUE(parseFeedbackContact(text).empty()) << text;
}

}  // namespace
}  // namespace orvane::community
