// The rules the list pages share: date sections, search history, card
// columns, bulk progress and stored enum names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/lists/core/bulk_progress.h"
#include "common/lists/core/card_columns.h"
#include "common/lists/core/date_sections.h"
#include "common/lists/core/enum_names.h"
#include "common/lists/core/search_history.h"

namespace orvane::common {
namespace {

using Strings = std::vector<std::string>;

// Sections follow the order of the items and are never merged by key, so the input must already be
// sorted if each date is to appear once.
TEST(GroupIntoDateSections, RunsOfNeighboursWithUndatedItemsUnlabelled) {
  // 0 stands for an undated item.
  const std::vector<int> items = {1, 1, 1, 2, 1, 0, 0};
  const auto sections = groupIntoDateSections<int>(items, [](const int& item) -> std::optional<DateSectionKey> {
    if (item == 0) return std::nullopt;
    return DateSectionKey{std::to_string(item), "Label " + std::to_string(item)};
  });
  // The items split into four runs: 1 1 1, then 2, then 1, then 0 0. The check stops the test on
  // any other count, because the indexing below relies on it.
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].label, "Label 1");
  EXPECT_EQ(sections[0].countText, "3");
  EXPECT_EQ(sections[1].label, "Label 2");
  EXPECT_EQ(sections[1].countText, "1");
  EXPECT_EQ(sections[2].label, "Label 1") << "a key that comes back opens a second section";
  EXPECT_FALSE(sections[3].label);
  EXPECT_FALSE(sections[3].countText) << "an unlabelled section has no count text";
  // Neighbouring undated items share one section, just as neighbours with equal keys do.
  EXPECT_EQ(sections[3].items, (std::vector<int>{0, 0}));
}

TEST(GroupIntoDateSections, NoItemsNoSections) {
  const auto sections = groupIntoDateSections<int>({}, [](const int&) { return std::optional<DateSectionKey>{}; });
  EXPECT_TRUE(sections.empty());
}

TEST(CommitSearchHistory, NewestFirstTrimmedCaseInsensitiveAndAtMostTwelve) {
  struct Case {
    Strings before;
    std::string text;
    Strings after;
  };
  // The rows in turn: text is trimmed before it is stored; blank text leaves the list as it was; a
  // match that differs only in case is replaced by the new spelling at the front; a repeated entry
  // moves forward and appears once.
  const Case cases[] = {
      {{}, "  alps  ", {"alps"}},
      {{"alps"}, "   ", {"alps"}},
      {{"b", "ALPS", "c"}, "Alps", {"Alps", "b", "c"}},
      {{"a", "b"}, "b", {"b", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(commitSearchHistory(c.before, c.text), c.after) << c.text;
  Strings eleven;
  // s0 stands at the front, so it counts as the newest and s10 as the oldest.
  for (int i = 0; i < 11; ++i) eleven.push_back("s" + std::to_string(i));
  EXPECT_EQ(commitSearchHistory(eleven, "new").size(), 12u) << "twelve entries fit";
  Strings twelve = commitSearchHistory(eleven, "new");
  // The list now holds new and s0 to s10. Adding a thirteenth entry pushes s10 off the end, which
  // leaves s9 last.
  const Strings thirteen = commitSearchHistory(twelve, "newer");
  ASSERT_EQ(thirteen.size(), kSearchHistoryLength);
  EXPECT_EQ(thirteen.front(), "newer");
  EXPECT_EQ(thirteen.back(), "s9") << "the oldest entry goes";
}

TEST(CardColumnCount, BoundariesAndNonFiniteWidths) {
  struct Case {
    double width;
    int columns;
  };
  // 694, 1048 and 1402 are the first widths with two, three and four columns, 354 apart. Each is
  // tested together with the width just below it.
  const Case cases[] = {{0, 1}, {693, 1}, {694, 2}, {1047, 2}, {1048, 3}, {1401, 3}, {1402, 4}, {5000, 4}, {-50, 1}};
  for (const Case& c : cases) EXPECT_EQ(cardColumnCount(c.width), c.columns) << c.width;
  // Infinity gives one column, not the four that a very large finite width gives.
  EXPECT_EQ(cardColumnCount(std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(cardColumnCount(std::nan("")), 1);
  EXPECT_EQ(cardColumnsMaxWidth(1), 520);
  EXPECT_EQ(cardColumnsMaxWidth(4), 4 * 520 + 3 * 14);
}

TEST(BulkProgress, FractionAndTextKeepTheTotalAtLeastOne) {
  struct Case {
    int done;
    int total;
    double fraction;
    std::string text;
  };
  // A total of 0 counts as 1, which avoids dividing by zero. With 30 of 25 the fraction stops at 1
  // while the text keeps the real 30.
  const Case cases[] = {{0, 0, 0, "0 / 1"}, {3, 25, 0.12, "3 / 25"}, {25, 25, 1, "25 / 25"}, {30, 25, 1, "30 / 25"}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(bulkProgressFraction(c.done, c.total), c.fraction) << c.text;
    EXPECT_EQ(bulkProgressText(c.done, c.total), c.text);
  }
  EXPECT_EQ(kBulkProgressMinItems, 10);
}

TEST(EnumByName, MembersByNameAndNoneOtherwise) {
  enum class Colour { red, green };
  // Names stand in enumerator order: green at index 1 belongs to the enumerator with value 1.
  constexpr std::array<std::string_view, 2> names = {"red", "green"};
  EXPECT_EQ(enumByName<Colour>(names, std::string("green")), Colour::green);
  EXPECT_EQ(enumByName<Colour>(names, std::string("Green")), std::nullopt) << "names are matched exactly";
  EXPECT_EQ(enumByName<Colour>(names, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
