/*
 * Implements a rating filter, an optional value with a comparison operator, and its text form.
 * ratingFilterText writes that form and ratingFilterFromText reads it back, accepting a shorter
 * form too and falling back to defaults instead of failing. The operator is kept even while no
 * value is set, so switching the filter off does not lose it.
 */
#include "user_data/lists/core/rating_filter.h"

#include <charconv>
#include <vector>

namespace orvane::user_data {
namespace {

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "3x", " 3", "+3" and numbers beyond int give none, while "-3"
  // is accepted.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Keeps empty pieces, so n colons give n + 1 parts and an empty text gives one empty part. The
// parts are views into text and must not outlive it.
std::vector<std::string_view> splitAtColons(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
}

}  // namespace

std::string_view ratingOperatorSymbol(RatingOperator op) {
  switch (op) {
    case RatingOperator::equal: return "=";
    case RatingOperator::atLeast: return ">=";
    case RatingOperator::atMost: return "<=";
  }
  return "=";
}

std::string_view ratingOperatorName(RatingOperator op) {
  switch (op) {
    case RatingOperator::equal: return "equal";
    case RatingOperator::atLeast: return "atLeast";
    case RatingOperator::atMost: return "atMost";
  }
  return "atLeast";
}

std::optional<RatingOperator> ratingOperatorNamed(std::string_view name) {
  for (const RatingOperator op : kRatingOperators) {
    if (ratingOperatorName(op) == name) return op;
  }
  return std::nullopt;
}

// An absent newValue means keep the value, so removing it needs the separate flag, which wins when
// both are given.
RatingFilter RatingFilter::copyWith(std::optional<int> newValue, std::optional<RatingOperator> newOp,
                                    bool clearValue) const {
  RatingFilter copy = *this;
  if (clearValue) {
    copy.value.reset();
  } else if (newValue) {
    copy.value = newValue;
  }
  if (newOp) copy.op = *newOp;
  return copy;
}

bool RatingFilter::passes(std::optional<std::int64_t> rating) const {
  if (!value) return true;
  // An unrated item fails any set value, even atMost, but passes while the filter is off.
  if (!rating) return false;
  switch (op) {
    case RatingOperator::equal: return *rating == *value;
    case RatingOperator::atLeast: return *rating >= *value;
    case RatingOperator::atMost: return *rating <= *value;
  }
  return false;
}

std::string ratingFilterText(const RatingFilter& filter) {
  const std::string op(ratingOperatorName(filter.op));
  if (!filter.value) return "off:" + op;
  return "on:" + std::to_string(*filter.value) + ":" + op;
}

RatingFilter ratingFilterFromText(std::string_view text) {
  const std::vector<std::string_view> parts = splitAtColons(text);
  RatingFilter filter;
  std::string_view opName;
  if (parts.size() >= 3 && parts[0] == "on") {
    // A value that is not a number leaves the filter off but still keeps the operator:
    // "on:x:equal" reads as off with equal.
    filter.value = wholeNumber(parts[1]);
    opName = parts[2];
  } else if (parts.size() == 2 && wholeNumber(parts[0])) {
    // The short form without a prefix, such as "3:atMost".
    filter.value = wholeNumber(parts[0]);
    opName = parts[1];
  } else {
    // Covers "off:atMost", which restores the operator without a value. A text without a colon has
    // no second part and ends with atLeast.
    opName = parts.size() >= 2 ? parts[1] : std::string_view{};
  }
  filter.op = ratingOperatorNamed(opName).value_or(RatingOperator::atLeast);
  return filter;
}

}  // namespace orvane::user_data
