#include "user_data/store/core/user_data_result_set.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace orvane::user_data {
namespace {

std::optional<std::int64_t> truncatedInteger(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // 2^63 itself is out of range, so compare against it exclusively.
  if (whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

UserDataRow::UserDataRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<UserDataValue> values)
    : columns_(std::move(columns)), values_(std::move(values)) {
  if (!columns_ || columns_->size() != values_.size()) {
    throw std::invalid_argument("a result row needs one value per column");
  }
}

std::size_t UserDataRow::columnIndex(std::string_view column) const {
  for (std::size_t i = 0; i < columns_->size(); ++i) {
    if ((*columns_)[i] == column) return i;
  }
  throw std::out_of_range("the result has no column " + std::string(column));
}

const UserDataValue& UserDataRow::value(std::string_view column) const { return values_[columnIndex(column)]; }

bool UserDataRow::isNull(std::string_view column) const {
  return std::holds_alternative<std::nullptr_t>(value(column));
}

std::optional<std::string> UserDataRow::optionalText(std::string_view column) const {
  return std::visit(
      [](const auto& v) -> std::optional<std::string> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          // Shortest text that reads back as the same number.
          char buffer[32];
          const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
          return std::string(buffer, result.ptr);
        }
      },
      value(column));
}

std::optional<std::int64_t> UserDataRow::optionalInteger(std::string_view column) const {
  return std::visit(
      [](const auto& v) -> std::optional<std::int64_t> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::int64_t>) {
          return v;
        } else if constexpr (std::is_same_v<V, double>) {
          return truncatedInteger(v);
        } else {
          // NULL, and text that the column's affinity did not turn into a number.
          return std::nullopt;
        }
      },
      value(column));
}

std::optional<double> UserDataRow::optionalReal(std::string_view column) const {
  return std::visit(
      [](const auto& v) -> std::optional<double> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, double>) {
          return v;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          return static_cast<double>(v);
        } else {
          return std::nullopt;
        }
      },
      value(column));
}

std::optional<std::string> UserDataRow::takeOptionalText(std::string_view column) {
  UserDataValue& stored = values_[columnIndex(column)];
  if (auto* text = std::get_if<std::string>(&stored)) {
    std::optional<std::string> taken(std::move(*text));
    stored = nullptr;
    return taken;
  }
  return optionalText(column);
}

std::string UserDataRow::text(std::string_view column) const { return optionalText(column).value_or(""); }

std::int64_t UserDataRow::integer(std::string_view column) const { return optionalInteger(column).value_or(0); }

}  // namespace orvane::user_data
