#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string_view>

namespace orvane::user_data {

// The rules of completing an account made through an identity provider with
// a user name, a verified e-mail address and a password.

// The message key of the first rule the entries break, in this order: a user
// name of at least 4 characters (trimmed, counted in code points), an e-mail
// address matching "^[^\s@]+@[^\s@]+\.[^\s@]+$" (trimmed), a password of at
// least 6 characters (UTF-16 code units, as typed) and a confirmation equal
// to it. None when all hold.
std::optional<std::string_view> accountSetupValidationError(const QString& username, const QString& email,
                                                            const QString& password, const QString& confirmation);

// The message key the setup shows for a failure, by the backend's code:
// 125 an invalid address, 202 and 203 a name or address taken, 209 and 4512
// an expired authorization or changed account, 4514 an unverified address,
// 4520 and 4522 too short; "account_generic_error" for everything else.
std::string_view accountSetupErrorKey(const std::exception_ptr& failure);

}  // namespace orvane::user_data
