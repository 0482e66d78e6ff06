#pragma once

#include <exception>
#include <string>

namespace orvane::user_data {

// What an account action shows for its failure: the message of a
// CloudRequestException when it has one, the described network failure for
// an HTTP-client failure (secrets replaced by "***"), else `genericText`
// ("account_generic_error").
std::string describeAccountError(const std::exception_ptr& error, const std::string& genericText);

}  // namespace orvane::user_data
