#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_search_text.h"
#include "user_data/store/core/user_data_value.h"

namespace orvane::user_data {

// How a search finds its rows: by walking the list's index and testing each
// item, or from the candidates of the trigram text index, each tested the
// same way (the index only narrows the rows, so both give the same answer).
enum class UserDataTextLookup { scan, textIndex };

// The list query of the live items of one kind: the SQL text and its bound
// arguments, built once at construction. A search text matches titles and
// tags containing it, ASCII letter case ignored, "%" and "_" as themselves;
// `lookup` textIndex takes effect for texts the index serves (three
// characters or more) and needs the index table. Without a cursor the query
// answers the newest `limit` items by local change time; with one it answers
// the next `limit` items in sid order after the cursor (keyset paging: pass
// the last sid of the previous page, "" for the first page). Search texts are
// bound as arguments, never written into the SQL.
class UserDataQuery {
 public:
  UserDataQuery(std::optional<std::string> cursorSid, std::string selectList, OrvaneUserDataKind kind,
                std::int64_t limit, std::optional<std::string_view> search,
                UserDataTextLookup lookup = UserDataTextLookup::scan);

  const std::string& selectList() const { return selectList_; }
  const std::string& sql() const { return sql_; }
  const std::vector<UserDataValue>& arguments() const { return arguments_; }

 private:
  std::string selectList_;
  std::string sql_;
  std::vector<UserDataValue> arguments_;
};

}  // namespace orvane::user_data
