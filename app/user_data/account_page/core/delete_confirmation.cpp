/*
 * Trims ASCII white space around the typed text before an exact, case-sensitive comparison.
 */
#include "user_data/account_page/core/delete_confirmation.h"

namespace orvane::user_data {

bool deleteConfirmationMatches(std::string_view typed) {
  constexpr std::string_view kBlank = " \t\n\r\f\v";
  const auto first = typed.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return false;
  const auto last = typed.find_last_not_of(kBlank);
  // For " DELETE " first is 1 and last is 6, so six characters are compared.
  return typed.substr(first, last - first + 1) == kDeleteConfirmationWord;
}

}  // namespace orvane::user_data
