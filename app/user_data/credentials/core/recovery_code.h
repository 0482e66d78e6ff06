#pragma once

#include <string>
#include <string_view>

namespace orvane::user_data {

// The 32 characters of a recovery code: capital letters without I and O (easy
// to confuse with 1 and 0), then the digits 2 to 9.
inline constexpr std::string_view kRecoveryCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// A new recovery code: four groups of four characters of kRecoveryCodeAlphabet
// joined by "-" (19 characters), drawn from the system's secure random source.
// Throws CredentialsCipherError when that source fails.
std::string newRecoveryCode();

}  // namespace orvane::user_data
