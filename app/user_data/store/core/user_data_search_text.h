#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The trigram text index of titles and tags (an FTS5 table whose rowid is
// the item row's rowid).
inline constexpr const char* kUserDataTextTable = "user_data_text";

// A list search text, ready for the two ways the store matches it: a LIKE
// pattern that keeps the titles and tags containing the text (ASCII letter
// case ignored, "%" and "_" taken literally), and, for texts of at least
// three characters, the phrase for the trigram text index, which finds a
// superset of those rows (it folds more than ASCII case) for the pattern
// to check.
struct UserDataSearchText {
  std::string likePattern;                 // for LIKE ... ESCAPE '\'
  std::optional<std::string> indexPhrase;  // for MATCH; none below three characters
};

// None for no text or a text of only blanks; else the trimmed text's forms.
std::optional<UserDataSearchText> userDataSearchText(std::optional<std::string_view> search);

}  // namespace orvane::user_data
