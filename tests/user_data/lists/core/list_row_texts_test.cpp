/*
 * Checks the small text helpers of list rows: splitting a tag string, ordering titles without
 * regard to letter case, and writing byte counts. The tag list comes out in the title order, so
 * the first two belong together.
 */
#include "user_data/lists/core/list_row_texts.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(SplitTagsTest, SplitsTrimsDropsDuplicatesAndSorts) {
  // Commas, semicolons and line breaks all separate. The second "b" and the blank pieces go, while
  // "a" and "A" both stay because duplicates are compared exactly.
  const auto tags = splitTags("b,\na;b; , ;;A");
  ASSERT_EQ(tags.size(), 3U);
  // "a" and "A" compare as equal, so the test leaves their order open and only requires that they
  // differ.
  EXPECT_EQ(compareTitles(tags[0], "a"), 0);
  EXPECT_EQ(compareTitles(tags[1], "a"), 0);
  EXPECT_NE(tags[0], tags[1]);
  EXPECT_EQ(tags[2], "b");
  EXPECT_TRUE(splitTags(std::nullopt).empty());
  EXPECT_TRUE(splitTags("  \n ").empty());
  EXPECT_EQ(splitTags("Zed\n\n\nalpha"), (std::vector<std::string>{"alpha", "Zed"}));
}

TEST(CompareTitlesTest, IgnoresLetterCaseOnly) {
  EXPECT_EQ(compareTitles("Alpha", "alpha"), 0);
  EXPECT_LT(compareTitles("alpha", "Beta"), 0);
  EXPECT_GT(compareTitles("beta", "Alpha"), 0);
  EXPECT_LT(compareTitles("ab", "abc"), 0);
  // By code units after lower-casing: "_" (0x5f) comes before "a" (0x61).
  EXPECT_LT(compareTitles("_x", "ax"), 0);
}

TEST(FormatByteSizeTest, UnitsAndDecimals) {
  // Below 10 units one decimal is shown, from 10 on none. The unit is chosen before rounding:
  // 1048575 bytes are just under 1 MB and so read "1024 KB".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 B"},          {512, "512 B"},     {1023, "1023 B"},     {1024, "1.0 KB"},
      {1536, "1.5 KB"},    {20480, "20 KB"},   {1048575, "1024 KB"}, {1048576, "1.0 MB"},
      {3145728, "3.0 MB"}, {10485760, "10 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(formatByteSize(bytes), text) << bytes;
}

}  // namespace
}  // namespace orvane::user_data
