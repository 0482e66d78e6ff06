/*
 * Follows a desktop login code from text to decision. A channel ticket becomes a QR payload, a
 * scan turns that payload back into channel id and nonce, and backend answers are read into
 * records: an incomplete ticket is refused, while status, rotation and approval fall back to
 * defaults. The last tests feed detected texts to onScannerDetect() with a page that records
 * statuses, links and flags. They end before the backend is asked, because nobody is signed in.
 */
#include "user_data/account/login_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/login_qr_approval.h"
#include "user_data/account/recording_scanner_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using testing::RecordingScannerPage;

TEST(LoginQrPayloadTest, PayloadReadsBackAsTheSameCode) {
  const LoginChannel channel{.channelId = "ch1", .claimKey = "claim", .nonce = "n-2"};
  EXPECT_EQ(channelQrPayload(channel), "orvanelogin:ch1:n-2");
  // The blanks and the line break around the payload are trimmed before the prefix is matched.
  EXPECT_EQ(parseLoginQrPayload("  " + channelQrPayload(channel) + "\n"), (ScannedLoginCode{"ch1", "n-2"}));
}

TEST(LoginQrPayloadTest, ScannedTextsAreReadAsCodesOnlyWithBothParts) {
  // The prefix has to stand at the very start and in lower case, and neither part may be empty;
  // otherwise the text is no login code, even if one is contained in it.
  const struct {
    const char* text;
    std::optional<ScannedLoginCode> code;
  } cases[] = {
      {"orvanelogin:abc:def", ScannedLoginCode{"abc", "def"}},
      {"orvanelogin:abc:de:f", ScannedLoginCode{"abc", "de:f"}},  // the nonce runs to the end
      {"orvanelogin::def", std::nullopt},
      {"orvanelogin:abc:", std::nullopt},
      {"orvanelogin:abc", std::nullopt},
      {"ORVANELOGIN:abc:def", std::nullopt},
      {"https://example.com/orvanelogin:abc:def", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLoginQrPayload(c.text), c.code) << c.text;
  // The first text that parses wins: "orvanelogin:x" has no nonce and is passed over, so "a:b" is
  // taken and "c:d" is not looked at.
  EXPECT_EQ(loginCodeFromBarcodes({"hello", "orvanelogin:x", "orvanelogin:a:b", "orvanelogin:c:d"}),
            (ScannedLoginCode{"a", "b"}));
}

TEST(LoginChannelRecordsTest, ATicketNeedsItsThreeTextsAndRotatesEvery10sByDefault) {
  const LoginChannel ticket = parseLoginChannelTicket(
      {{"channelId", "ch"}, {"claimKey", "k"}, {"nonce", "n"}, {"expiresAt", {{"__type", "Date"}, {"iso", "2026-01-01T00:00:00Z"}}}});
  EXPECT_EQ(ticket.channelId, "ch");
  EXPECT_EQ(ticket.rotateAfter, std::chrono::milliseconds(10000));
  EXPECT_EQ(parseLoginChannelTicket({{"channelId", "ch"}, {"claimKey", "k"}, {"nonce", "n"}, {"rotateAfterMs", 4500}})
                .rotateAfter,
            std::chrono::milliseconds(4500));
  // The text "5" is not converted to a number; it counts as absent and leaves the default of 10000
  // ms.
  EXPECT_EQ(parseLoginChannelTicket({{"channelId", "ch"}, {"claimKey", "k"}, {"nonce", "n"}, {"rotateAfterMs", "5"}})
                .rotateAfter,
            std::chrono::milliseconds(10000));
  // An empty claimKey and a numeric nonce count as missing, so the ticket is refused instead of
  // opening a channel that is only half described.
  for (const json& broken : {json{{"claimKey", "k"}, {"nonce", "n"}}, json{{"channelId", "ch"}, {"claimKey", ""}, {"nonce", "n"}},
                             json{{"channelId", "ch"}, {"claimKey", "k"}, {"nonce", 7}}, json::array()}) {
    try {
      parseLoginChannelTicket(broken);
      ADD_FAILURE() << broken.dump();
    } catch (const CloudRequestException& error) {
      EXPECT_TRUE(error.hasCode(CloudErrorCode::invalidSignInResponse)) << broken.dump();
    }
  }
}

TEST(LoginChannelRecordsTest, ARotationLongerThanATimerCanWaitIsRefused) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The upper bound, the largest signed 32-bit number, is applied before the fraction is cut:
  // 2147483647.5 is refused although it would truncate to the bound. At the lower end the fraction
  // is cut first: 1.9 gives 1 ms, while 0.5 gives 0 and so the default. Zero, negative values and
  // NaN take the default as well.
  const struct {
    json rotateAfter;
    std::optional<std::chrono::milliseconds> period;  // none: the ticket is refused
  } cases[] = {
      {2147483647, std::chrono::milliseconds(2147483647)},
      {2147483647.0, std::chrono::milliseconds(2147483647)},
      {2147483648, std::nullopt},
      {2147483647.5, std::nullopt},
      {std::numeric_limits<std::int64_t>::max(), std::nullopt},
      {std::numeric_limits<std::uint64_t>::max(), std::nullopt},
      {json::parse("4e36"), std::nullopt},
      {kInfinity, std::nullopt},
      {1, std::chrono::milliseconds(1)},
      {1.9, std::chrono::milliseconds(1)},
      {0.5, std::chrono::milliseconds(10000)},
      {0, std::chrono::milliseconds(10000)},
      {json::parse("-4e36"), std::chrono::milliseconds(10000)},
      {std::numeric_limits<std::int64_t>::min(), std::chrono::milliseconds(10000)},
      {-kInfinity, std::chrono::milliseconds(10000)},
      {std::numeric_limits<double>::quiet_NaN(), std::chrono::milliseconds(10000)},
  };
  // The integer extremes guard against narrowing: the largest unsigned 64-bit value read as signed
  // would be -1 and get the default instead of a refusal.
  for (const auto& c : cases) {
    const json ticket{{"channelId", "ch"}, {"claimKey", "k"}, {"nonce", "n"}, {"rotateAfterMs", c.rotateAfter}};
    try {
      const LoginChannel channel = parseLoginChannelTicket(ticket);
      // If a ticket that should be refused is accepted, the expected period is empty and this
      // comparison fails, so neither branch lets a case slip through.
      EXPECT_EQ(channel.rotateAfter, c.period) << c.rotateAfter.dump();
    } catch (const CloudRequestException& error) {
      EXPECT_FALSE(c.period) << c.rotateAfter.dump() << ": " << error.what();
      EXPECT_TRUE(error.hasCode(CloudErrorCode::invalidSignInResponse)) << c.rotateAfter.dump();
    }
  }
}

TEST(LoginChannelRecordsTest, AnswersAreReadWithTheirDefaults) {
  // A missing status reads as "expired", so an unreadable answer ends the channel instead of
  // keeping it waiting.
  EXPECT_EQ(parseLoginChannelStatus(json::object()), (LoginChannelStatus{"expired", std::nullopt, std::nullopt}));
  const LoginChannelStatus approved =
      parseLoginChannelStatus({{"status", "approved"}, {"sessionToken", "r:tok"}, {"userId", "u1"}});
  EXPECT_TRUE(approved.isApproved());
  EXPECT_EQ(approved.sessionToken, "r:tok");
  EXPECT_TRUE(parseLoginChannelStatus({{"status", "consumed"}}).isFinished());
  EXPECT_TRUE(parseLoginChannelStatus({{"status", 3}}).isFinished()) << "a mistyped status counts as missing";
  EXPECT_TRUE(parseLoginChannelStatus(json::array()).isFinished());

  const LoginChannelRotation rotation =
      parseLoginChannelRotation({{"status", "scanned"}, {"nonce", "n2"}, {"expiresAt", {{"iso", "2026-01-01T00:00:00Z"}}}});
  // A scanned channel still rotates; an approved one, or one without a status, does not.
  EXPECT_TRUE(rotation.isRotationActive());
  EXPECT_EQ(rotation.nonce, "n2");
  EXPECT_FALSE(parseLoginChannelRotation({{"status", "approved"}}).isRotationActive());
  EXPECT_FALSE(parseLoginChannelRotation(json::object()).isRotationActive());
}

TEST(LoginChannelRecordsTest, ApprovalIsTrueOnlyForAnExactTrue) {
  // Only the JSON value true approves; the text "true" and the number 1 do not. A missing status
  // becomes "approved" for an approval and stays empty otherwise.
  const struct {
    json answer;
    LoginApproval approval;
  } cases[] = {
      {json::object(), {false, ""}},
      {{{"approved", true}}, {true, "approved"}},
      {{{"approved", "true"}}, {false, ""}},
      {{{"approved", 1}, {"status", "scanned"}}, {false, "scanned"}},
      {{{"approved", false}, {"status", "scanned"}}, {false, "scanned"}},
      {json::array({1}), {false, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLoginApproval(c.answer), c.approval) << c.answer.dump();
  // Approval outranks the status: "scanned" asks for another scan only while approved is not true.
  EXPECT_TRUE(parseLoginApproval({{"status", "scanned"}}).isWaitingForRescan());
  EXPECT_FALSE(parseLoginApproval({{"approved", true}, {"status", "scanned"}}).isWaitingForRescan());
}

TEST(AppLinkFromBarcodesTest, FindsTheFirstAppLinkAndNotesOtherCodesBeforeIt) {
  EXPECT_EQ(appLinkFromBarcodes({}), (ScannedAppLink{std::nullopt, false}));
  // The scheme is matched without regard to case, but the link is returned as it was written, only
  // trimmed.
  EXPECT_EQ(appLinkFromBarcodes({" OrvaneEarth://plan?id=7 "}), (ScannedAppLink{"OrvaneEarth://plan?id=7", false}));
  // The search stops at the first app link. The web address before it sets the flag for other
  // codes.
  EXPECT_EQ(appLinkFromBarcodes({"https://example.com", "orvane://open", "orvane://second"}),
            (ScannedAppLink{"orvane://open", true}));
  // "orvanex" begins with the app's scheme but is not equal to it, so the text counts as some
  // other code.
  EXPECT_EQ(appLinkFromBarcodes({"orvanex://open", "just text"}), (ScannedAppLink{std::nullopt, true}));
  EXPECT_EQ(appLinkFromBarcodes({"orvane://bad%zzescape"}), (ScannedAppLink{std::nullopt, true}))
      << "a text that is no URI is some other code";
}

TEST(StaleLoginCodeErrorTest, OnlyBackendRefusalsOfOldCodesAreStale) {
  // The message decides, without regard to case, and not the code: 141 appears here with a stale
  // code and with an ordinary refusal. The exception type matters too, so a std::runtime_error
  // saying "expired" is not taken for a backend answer.
  EXPECT_TRUE(isStaleLoginCodeError(CloudRequestException("This login code is Out Of Date.", 141)));
  EXPECT_TRUE(isStaleLoginCodeError(CloudRequestException("Code expired")));
  EXPECT_TRUE(isStaleLoginCodeError(CloudRequestException("already used")));
  EXPECT_FALSE(isStaleLoginCodeError(CloudRequestException("Invalid function", 141)));
  EXPECT_FALSE(isStaleLoginCodeError(std::runtime_error("expired")));
}

// The detections that never reach the backend.
class ScannerDetectTest : public ::testing::Test {
 protected:
  // Runs one detection to its end, so a test can look at the page straight afterwards.
  void detect(std::vector<std::string> texts, bool fromPhoto) {
    orvane::testing::runTask(onScannerDetect(page, std::move(texts), fromPhoto, account));
  }
  AccountService account;
  std::shared_ptr<RecordingScannerPage> page = std::make_shared<RecordingScannerPage>();
};

TEST_F(ScannerDetectTest, PhotosNeverApproveAndSayWhatTheyHeld) {
  // The code is well formed, and the same text from the live camera gets as far as the sign-in
  // check; only fromPhoto makes the difference.
  detect({"orvanelogin:ch:n"}, true);
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_login_no_photo", 4s}));
  detect({}, true);
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_image_no_code", 3s}));
  detect({"https://example.com"}, true);
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_not_orvane", 3s}));
  // A refused photo releases the page and leaves it open, so the next code can still be handled.
  EXPECT_FALSE(page->busy);
  EXPECT_TRUE(page->shown);
}

TEST_F(ScannerDetectTest, TheLiveCameraReportsOtherCodesOnlyWhenNothingIsShowing) {
  detect({}, false);
  EXPECT_TRUE(page->statuses.empty());
  // A status already on the screen is not replaced by the complaint about another code. A frame
  // without codes says nothing even when the screen is free, unlike an empty photo.
  page->statusShowing = true;
  detect({"https://example.com"}, false);
  EXPECT_TRUE(page->statuses.empty());
  page->statusShowing = false;
  detect({"https://example.com"}, false);
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_not_orvane", 2s}));
}

TEST_F(ScannerDetectTest, AnAppLinkClosesThePageAndOpens) {
  // The link wins although another text stands before it, and that text is not complained about.
  detect({"something else", "orvane://plan/42"}, false);
  EXPECT_EQ(page->openedLink, "orvane://plan/42");
  EXPECT_TRUE(page->done);
  detect({"orvane://plan/43"}, false);
  EXPECT_EQ(page->openedLink, "orvane://plan/42") << "a done page ignores further codes";
}

TEST_F(ScannerDetectTest, ASignedOutDeviceIsAskedToSignInFirst) {
  detect({"orvanelogin:ch:n"}, false);
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_login_signin_first", 3s}));
  EXPECT_FALSE(page->busy);
  // Called directly, the service refuses as well, so the rule does not depend on the scanner's own
  // check.
  const auto error = orvane::testing::failureOf<CloudRequestException>(account.approveLoginChannel("ch", "n"));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Sign in required.");
}

TEST_F(ScannerDetectTest, ABusyPageIgnoresCodes) {
  // Both calls would give a status on a free page: the first asks for a sign-in, the second
  // reports a photo without a code.
  page->busy = true;
  detect({"orvanelogin:ch:n"}, false);
  detect({}, true);
  EXPECT_TRUE(page->statuses.empty());
}

}  // namespace
}  // namespace orvane::user_data
