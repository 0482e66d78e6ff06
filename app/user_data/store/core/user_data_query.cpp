#include "user_data/store/core/user_data_query.h"

#include <utility>

namespace orvane::user_data {

UserDataQuery::UserDataQuery(std::optional<std::string> cursorSid, std::string selectList, OrvaneUserDataKind kind,
                             std::int64_t limit, std::optional<std::string_view> search, UserDataTextLookup lookup)
    : selectList_(std::move(selectList)) {
  const std::optional<UserDataSearchText> text = userDataSearchText(search);
  std::string source = "user_data_items";
  std::string condition = "kind = ? AND deleted = 0";
  arguments_.emplace_back(kindCode(kind));
  if (text) {
    if (lookup == UserDataTextLookup::textIndex && text->indexPhrase) {
      // The candidates come by rowid; without NOT INDEXED SQLite prefers
      // walking the kind's index and testing each row against them.
      source += " NOT INDEXED";
      condition += std::string(" AND rowid IN (SELECT rowid FROM ") + kUserDataTextTable + " WHERE " +
                   kUserDataTextTable + " MATCH ?)";
      arguments_.emplace_back(*text->indexPhrase);
    }
    // No lower() on the columns: LIKE already compares ASCII letters without
    // case, and lowering every title and tag of the kind per search cost
    // half the search's time at 100,000 items.
    condition += " AND (coalesce(title, '') LIKE ? ESCAPE '\\' OR coalesce(tags, '') LIKE ? ESCAPE '\\')";
    arguments_.emplace_back(text->likePattern);
    arguments_.emplace_back(text->likePattern);
  }
  if (!cursorSid) {
    sql_ = "SELECT " + selectList_ + " FROM " + source + " WHERE " + condition +
           " ORDER BY local_updated_at DESC LIMIT ? OFFSET ?";
    arguments_.emplace_back(limit);
    arguments_.emplace_back(std::int64_t{0});
  } else {
    condition += " AND sid > ?";
    arguments_.emplace_back(std::move(*cursorSid));
    sql_ = "SELECT " + selectList_ + " FROM " + source + " WHERE " + condition + " ORDER BY sid LIMIT ?";
    arguments_.emplace_back(limit);
  }
}

}  // namespace orvane::user_data
