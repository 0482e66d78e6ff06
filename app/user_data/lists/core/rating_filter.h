#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// How a marker's rating is compared with a filter's value, in menu order.
enum class RatingOperator { equal, atLeast, atMost };

inline constexpr std::array<RatingOperator, 3> kRatingOperators = {RatingOperator::equal, RatingOperator::atLeast,
                                                                   RatingOperator::atMost};

// "=", ">=" or "<=".
std::string_view ratingOperatorSymbol(RatingOperator op);
// The member name ("equal", "atLeast", "atMost").
std::string_view ratingOperatorName(RatingOperator op);
// The member of that name; none for any other text.
std::optional<RatingOperator> ratingOperatorNamed(std::string_view name);

// The filter on one marker rating: without a value it lets every marker pass.
struct RatingFilter {
  std::optional<int> value{};  // 0..5
  RatingOperator op = RatingOperator::atLeast;

  // A new filter: with `clearValue` the value becomes none whatever is
  // passed; otherwise a passed value or operator replaces the old one.
  RatingFilter copyWith(std::optional<int> newValue = std::nullopt, std::optional<RatingOperator> newOp = std::nullopt,
                        bool clearValue = false) const;

  bool active() const { return value.has_value(); }

  // Whether a marker's rating passes: always without a value; a missing
  // rating never passes an active filter.
  bool passes(std::optional<std::int64_t> rating) const;

  friend bool operator==(const RatingFilter&, const RatingFilter&) = default;
};

// The stored text of a filter: "on:<value>:<operator>" or "off:<operator>".
std::string ratingFilterText(const RatingFilter& filter);

// The filter a stored text names. "on:<n>:<op>" and "<n>:<op>" carry a
// value; anything else gives no value with the operator of its second part.
// An empty or unknown operator name reads as atLeast; a value that is not a
// whole number reads as none.
RatingFilter ratingFilterFromText(std::string_view text);

}  // namespace orvane::user_data
