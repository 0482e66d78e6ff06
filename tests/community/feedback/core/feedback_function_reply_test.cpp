/*
 * Checks how the reply of a backend function is judged from its status and body. The body must
 * first be a JSON object; then status 200 yields the result object and other statuses become a
 * FeedbackRequestError. The push registration answer is read from such a result.
 */
#include "community/feedback/core/feedback_function_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::community {
namespace {

using nlohmann::json;

// Only the inner object is handed on. A result that is missing, null or of another type fails with
// one fixed message that does not name the function.
TEST(FeedbackFunctionReply, A200ReplyAnswersItsResultObjectOnly) {
  EXPECT_EQ(readFeedbackFunctionReply("f", 200, R"({"result":{"a":1}})"), (json{{"a", 1}}));
  for (const char* body : {R"({"result":[1]})", R"({"result":"ok"})", R"({})", R"({"result":null})"}) {
    try {
      readFeedbackFunctionReply("f", 200, body);
      ADD_FAILURE() << body;
    } catch (const FeedbackFunctionReplyError& error) {
      EXPECT_STREQ(error.what(), "Invalid feedback response.") << body;
    }
  }
}

TEST(FeedbackFunctionReply, OtherStatusesCarryTheStatusAndTheBackendsCode) {
  struct Case {
    int status;
    const char* body;
    std::optional<int> code;
  };
  // Even 201 with a result is an error, as only 200 counts as success. A code of 101.9 is cut to
  // 101, and 1e300, which does not fit an int, reads as no code.
  for (const Case& c : {Case{400, R"({"code":141,"error":"x"})", 141}, Case{400, R"({"code":101.9})", 101},
                        Case{502, R"({"error":"gateway"})", std::nullopt}, Case{201, R"({"result":{}})", std::nullopt},
                        Case{403, R"({"code":1e300})", std::nullopt}}) {
    try {
      readFeedbackFunctionReply("f", c.status, c.body);
      ADD_FAILURE() << c.body;
    } catch (const FeedbackRequestError& error) {
      EXPECT_EQ(error.statusCode(), c.status) << c.body;
      EXPECT_EQ(error.code(), c.code) << c.body;
    }
  }
}

// A code given as text also lands here, so the 400 row raises the format error and not one that
// carries its status.
TEST(FeedbackFunctionReply, BodiesThatAreNoJsonObjectFailNamingTheFunction) {
  // Whatever the status: an HTML page of a gateway is no FeedbackRequestError.
  for (const auto& [status, body] : {std::pair{502, "<html>Bad gateway</html>"}, std::pair{200, "[1,2]"},
                                     std::pair{400, R"({"code":"141"})"}, std::pair{200, ""}}) {
    try {
      readFeedbackFunctionReply("markFeedbackRead", status, body);
      ADD_FAILURE() << body;
    } catch (const FeedbackFunctionReplyError& error) {
      EXPECT_NE(std::string(error.what()).find("markFeedbackRead"), std::string::npos) << error.what();
    }
  }
}

// Both flags need the JSON boolean true. A true unavailable flag outranks enabled and is raised as
// status 503, while the text "true" in its place is ignored.
TEST(FeedbackFunctionReply, PushRegistration) {
  EXPECT_TRUE(feedbackPushRegistrationEnabled({{"enabled", true}}));
  EXPECT_FALSE(feedbackPushRegistrationEnabled({{"enabled", "true"}}));
  EXPECT_FALSE(feedbackPushRegistrationEnabled(json::object()));
  EXPECT_FALSE(feedbackPushRegistrationEnabled({{"unavailable", "true"}, {"enabled", false}}));
  try {
    feedbackPushRegistrationEnabled({{"unavailable", true}, {"enabled", true}});
    ADD_FAILURE();
  } catch (const FeedbackRequestError& error) {
    EXPECT_EQ(error.statusCode(), 503);
    EXPECT_EQ(error.code(), std::nullopt);
  }
}

}  // namespace
}  // namespace orvane::community
