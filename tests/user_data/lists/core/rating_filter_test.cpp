/*
 * Pins down the rating filter as a value type: its operators with their symbols and names, copying
 * with changes, the test against an optional rating, and the text form kept in storage. A filter
 * with no value is off but still carries an operator, and that operator has to survive clearing,
 * copying and a trip through text.
 */
#include "user_data/lists/core/rating_filter.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(RatingFilterTest, OperatorsInMenuOrderWithTheirSymbolsAndNames) {
  const char* symbols[] = {"=", ">=", "<="};
  const char* names[] = {"equal", "atLeast", "atMost"};
  // The loop runs to the size of kRatingOperators and indexes both arrays, so a new operator needs
  // an entry in each, at the same position.
  for (std::size_t i = 0; i < kRatingOperators.size(); ++i) {
    EXPECT_EQ(ratingOperatorSymbol(kRatingOperators[i]), symbols[i]);
    EXPECT_EQ(ratingOperatorName(kRatingOperators[i]), names[i]);
    EXPECT_EQ(ratingOperatorNamed(names[i]), kRatingOperators[i]);
  }
  // Name lookup is case-sensitive and gives an empty result for an unknown name.
  EXPECT_FALSE(ratingOperatorNamed("AtLeast"));
}

TEST(RatingFilterTest, CopyWithReplacesKeepsOrClears) {
  const RatingFilter atMostTwo{2, RatingOperator::atMost};
  EXPECT_EQ(atMostTwo.copyWith(4), (RatingFilter{4, RatingOperator::atMost}));
  // An empty first argument means keep the value, so it cannot clear the filter; clearing needs
  // the third argument.
  EXPECT_EQ(atMostTwo.copyWith(std::nullopt, RatingOperator::equal), (RatingFilter{2, RatingOperator::equal}));
  EXPECT_EQ(atMostTwo.copyWith(), atMostTwo);
  // Clearing wins over a value passed with it and keeps the operator.
  const RatingFilter cleared = atMostTwo.copyWith(5, std::nullopt, true);
  EXPECT_EQ(cleared, (RatingFilter{std::nullopt, RatingOperator::atMost}));
  EXPECT_EQ(cleared.copyWith(3), (RatingFilter{3, RatingOperator::atMost})) << "an at-most filter stays at-most";
}

TEST(RatingFilterTest, PassesOnBothSidesOfEachOperator) {
  struct Case {
    RatingFilter filter;
    std::optional<std::int64_t> rating;
    bool passes;
  };
  // An inactive filter passes even a missing rating, while an active one rejects a missing rating
  // whatever its operator. So at most 2 does not treat unrated as zero.
  const Case cases[] = {
      {{std::nullopt, RatingOperator::equal}, std::nullopt, true},
      {{0, RatingOperator::equal}, 0, true},  // value 0 is an active filter
      {{0, RatingOperator::equal}, 1, false},
      {{0, RatingOperator::equal}, std::nullopt, false},
      {{3, RatingOperator::atLeast}, 3, true},
      {{3, RatingOperator::atLeast}, 2, false},
      {{2, RatingOperator::atMost}, 2, true},
      {{2, RatingOperator::atMost}, 3, false},
      {{2, RatingOperator::atMost}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.filter.passes(c.rating), c.passes)
        << ratingFilterText(c.filter) << " with " << (c.rating ? std::to_string(*c.rating) : "none");
  }
  EXPECT_TRUE((RatingFilter{0, RatingOperator::equal}).active());
  EXPECT_FALSE((RatingFilter{}).active());
}

TEST(RatingFilterTest, StoredTextsRoundTripAndOlderFormsRead) {
  for (const RatingFilter filter : {RatingFilter{}, RatingFilter{0, RatingOperator::equal},
                                    RatingFilter{5, RatingOperator::atMost}}) {
    EXPECT_EQ(ratingFilterFromText(ratingFilterText(filter)), filter) << ratingFilterText(filter);
  }
  EXPECT_EQ(ratingFilterText({4, RatingOperator::atLeast}), "on:4:atLeast");
  EXPECT_EQ(ratingFilterText({std::nullopt, RatingOperator::equal}), "off:equal");
  struct Case {
    const char* text;
    RatingFilter filter;
  };
  // Reading falls back part by part: an unreadable number turns the filter off but keeps a
  // readable operator, and an unknown operator becomes atLeast but keeps the number. Thus
  // on:2:bogus gives at least 2, and on:x:atMost gives an off filter with atMost.
  const Case cases[] = {
      {"3:atMost", {3, RatingOperator::atMost}},
      {"off:equal", {std::nullopt, RatingOperator::equal}},
      {"on:x:atMost", {std::nullopt, RatingOperator::atMost}},
      {"on:2:bogus", {2, RatingOperator::atLeast}},
      {"", {std::nullopt, RatingOperator::atLeast}},
      {"garbage", {std::nullopt, RatingOperator::atLeast}},
      {"x:equal", {std::nullopt, RatingOperator::equal}},
  };
  for (const Case& c : cases) EXPECT_EQ(ratingFilterFromText(c.text), c.filter) << c.text;
}

}  // namespace
}  // namespace orvane::user_data
