#pragma once

#include <exception>
#include <functional>
#include <string>

namespace orvane::user_data {

// The texts an account failure is told with, in the interface language.
struct AccountErrorTexts {
  std::string generic;       // "account_generic_error"
  std::string noService;     // "account_no_service": no account backend is set up
  std::string noConnection;  // "account_no_connection": the backend could not be reached
};

// The three texts, each read by its key with `message`.
AccountErrorTexts accountErrorTexts(const std::function<std::string(const char* key)>& message);

// What an account action shows for its failure: `noService` when no account
// backend is set up, the backend's message of a CloudRequestException when it
// has one, `noConnection` for a network failure (whose detail, with secrets
// replaced by "***", belongs in the log: describeNetworkError), else `generic`.
std::string describeAccountError(const std::exception_ptr& error, const AccountErrorTexts& texts);

// The failure as the log keeps it: the error's own text, secrets replaced.
std::string accountErrorLogText(const std::exception_ptr& error);

}  // namespace orvane::user_data
