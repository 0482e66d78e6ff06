#pragma once

#include <string_view>

namespace orvane::user_data {

// The word that confirms an account deletion; the same in every language.
inline constexpr std::string_view kDeleteConfirmationWord = "DELETE";

// Whether the typed confirmation, with surrounding white space left out, is
// exactly the word, in capitals.
bool deleteConfirmationMatches(std::string_view typed);

}  // namespace orvane::user_data
