#include "user_data/store/core/user_data_query.h"

#include <utility>

#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

// SQLite's LIKE ignores the case of the ASCII letters only, so the pattern
// folds just those: a match is a match in any ASCII case, as if both sides
// were lowered with SQLite's lower(), which also folds only ASCII.
std::string asciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

UserDataQuery::UserDataQuery(std::optional<std::string> cursorSid, std::string selectList, OrvaneUserDataKind kind,
                             std::int64_t limit, std::optional<std::string_view> search)
    : selectList_(std::move(selectList)) {
  std::optional<std::string> pattern;
  if (search) {
    const std::string_view trimmed = base::trimmedText(*search);
    if (!trimmed.empty()) {
      pattern.emplace("%");
      *pattern += asciiLower(trimmed);
      *pattern += '%';
    }
  }
  std::string condition = "kind = ? AND deleted = 0";
  arguments_.emplace_back(kindCode(kind));
  if (pattern) {
    // No lower() on the columns: LIKE already compares ASCII letters without
    // case, and lowering every title and tag of the kind per search cost
    // half the search's time at 100,000 items.
    condition += " AND (coalesce(title, '') LIKE ? OR coalesce(tags, '') LIKE ?)";
    arguments_.emplace_back(*pattern);
    arguments_.emplace_back(*pattern);
  }
  if (!cursorSid) {
    sql_ = "SELECT " + selectList_ + " FROM user_data_items WHERE " + condition +
           " ORDER BY local_updated_at DESC LIMIT ? OFFSET ?";
    arguments_.emplace_back(limit);
    arguments_.emplace_back(std::int64_t{0});
  } else {
    condition += " AND sid > ?";
    arguments_.emplace_back(std::move(*cursorSid));
    sql_ = "SELECT " + selectList_ + " FROM user_data_items WHERE " + condition + " ORDER BY sid LIMIT ?";
    arguments_.emplace_back(limit);
  }
}

}  // namespace orvane::user_data
