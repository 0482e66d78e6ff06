/*
 * Checks how an account failure, passed as an exception_ptr, becomes the text shown to the user
 * and the text for the log. One table pairs exceptions with the sentence expected for them, chosen
 * by exception type, error code and whether the backend sent any words. The log text is checked
 * apart, because it keeps the exception's own message.
 */
#include "user_data/account/account_error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/http_error.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

// Each failure is told in the interface language's words, never in the
// backend client's own English; only the backend's answer passes as it came.
TEST(AccountErrorText, EachFailureIsToldInTheUsersWords) {
  // The three texts differ, so a result shows which one was picked. The first is the general
  // fallback, used both for a backend answer with an empty message and for an exception of an
  // unrelated type.
  const AccountErrorTexts texts{"Account request failed.", "Kein Kontodienst", "Keine Verbindung"};
  struct Case {
    const char* name;
    std::exception_ptr error;
    const char* shown;
  };
  for (const Case& c : {
           Case{"no backend", std::make_exception_ptr(CloudRequestException(
                                  "Parse account service is not configured.", CloudErrorCode::serviceNotSetUp)),
                "Kein Kontodienst"},
           Case{"offline", std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::unreachable,
                                                                       "https://cloud.example/parse", std::nullopt,
                                                                       "Host unreachable")),
                "Keine Verbindung"},
           Case{"the backend's answer", std::make_exception_ptr(CloudRequestException("Account already exists.", 202)),
                "Account already exists."},
           Case{"an answer without text", std::make_exception_ptr(CloudRequestException("", 500)),
                "Account request failed."},
           Case{"anything else", std::make_exception_ptr(std::runtime_error("bad_alloc in parser")),
                "Account request failed."},
       }) {
    EXPECT_EQ(describeAccountError(c.error, texts), c.shown) << c.name;
  }
  // The same exception that the user sees as "Account request failed." keeps its technical message
  // here.
  EXPECT_EQ(accountErrorLogText(std::make_exception_ptr(std::runtime_error("bad_alloc in parser"))),
            "bad_alloc in parser");
}

}  // namespace
}  // namespace orvane::user_data
