#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/store/core/user_data_value.h"

namespace orvane::user_data {

// One result row, read by column name. The readers convert between the SQL
// types the way the store's columns need: an integer read as a real is
// widened, a real read as an integer is truncated, a number read as text is
// its decimal text. Reading a column the row does not have throws
// std::out_of_range naming it.
class UserDataRow {
 public:
  UserDataRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<UserDataValue> values);

  const UserDataValue& value(std::string_view column) const;
  bool isNull(std::string_view column) const;

  // None for NULL.
  std::optional<std::string> optionalText(std::string_view column) const;
  std::optional<std::int64_t> optionalInteger(std::string_view column) const;
  std::optional<double> optionalReal(std::string_view column) const;
  // As above, with "" / 0 for NULL.
  std::string text(std::string_view column) const;
  std::int64_t integer(std::string_view column) const;
  // As optionalText, moving a stored text out instead of copying it (the
  // column reads as NULL afterwards).
  std::optional<std::string> takeOptionalText(std::string_view column);

 private:
  std::size_t columnIndex(std::string_view column) const;

  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<UserDataValue> values_;
};

// The rows of a query with the names of its columns, in select-list order.
struct UserDataResultSet {
  std::vector<std::string> columns;
  std::vector<UserDataRow> rows;
};

}  // namespace orvane::user_data
