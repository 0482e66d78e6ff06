/*
 * Checks two lookups that need no backend, each as a table: the fields of the account form give
 * the key of the first rule they break, or nothing, and a failed request gives the key of the
 * message to show. The keys are compared as they stand, without being translated.
 */
#include <gtest/gtest.h>

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "user_data/account/account_setup_rules.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

TEST(AccountSetupRulesTest, TheFirstBrokenRuleIsTheOneShown) {
  struct Case {
    const char* username;
    const char* email;
    const char* password;
    const char* confirmation;
    std::optional<std::string_view> error;
  };
  // Names are measured trimmed and in characters: "  ann  " counts as 3, "ännä" as 4 although it
  // has 6 bytes. An address needs a dot after its single @. "five5" with "other" breaks two rules,
  // and the length is reported before the mismatch.
  const Case cases[] = {
      {"anna", "anna@example.org", "secret", "secret", std::nullopt},
      {"  ann  ", "anna@example.org", "secret", "secret", "account_username_too_short"},
      {"ännä", " anna@example.org ", "secret", "secret", std::nullopt},
      {"日本語で", "a@b.c", "secret", "secret", std::nullopt},
      {"anna", "anna@example", "secret", "secret", "account_email_invalid"},
      {"anna", "an na@example.org", "secret", "secret", "account_email_invalid"},
      {"anna", "anna@@example.org", "secret", "secret", "account_email_invalid"},
      {"anna", "anna@example.org", "five5", "other", "account_password_too_short"},
      {"anna", "anna@example.org", " spaced ", " spaced ", std::nullopt},
      {"anna", "anna@example.org", "secret", "secreT", "account_password_mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.username + std::string(" / ") + c.email + " / " + c.password);
    EXPECT_EQ(accountSetupValidationError(QString::fromUtf8(c.username), QString::fromUtf8(c.email),
                                          QString::fromUtf8(c.password), QString::fromUtf8(c.confirmation)),
              c.error);
  }
}

TEST(AccountSetupRulesTest, BackendCodesReadAsTheirMessages) {
  struct Case {
    std::optional<int> code;
    std::string_view key;
  };
  // Several codes may share one key. Both 141 and a missing code end at the general message.
  const Case cases[] = {
      {125, "account_email_invalid"},   {202, "identity_setup_taken"},      {203, "identity_setup_taken"},
      {209, "huawei_expired"},          {4512, "huawei_expired"},           {4514, "identity_setup_verify"},
      {4520, "account_username_too_short"}, {4522, "account_password_too_short"}, {141, "account_generic_error"},
      {std::nullopt, "account_generic_error"},
  };
  for (const Case& c : cases) {
    // The -1 only labels the case without a code in the trace.
    SCOPED_TRACE(c.code.value_or(-1));
    EXPECT_EQ(accountSetupErrorKey(std::make_exception_ptr(CloudRequestException("refused", c.code))), c.key);
  }
  // An exception of another type has no code to look up and gets the general message too.
  EXPECT_EQ(accountSetupErrorKey(std::make_exception_ptr(std::runtime_error("offline"))), "account_generic_error");
}

}  // namespace
}  // namespace orvane::user_data
