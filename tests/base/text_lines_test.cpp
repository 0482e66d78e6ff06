#include "base/text_lines.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace orvane::base {
namespace {

using Lines = std::vector<std::string_view>;

TEST(TextLines, EveryBreakOrOnlyLineFeeds) {
  struct Case {
    std::string_view text;
    Lines anyBreak;
    Lines lineFeeds;
  };
  const Case cases[] = {
      {"", {""}, {""}},
      {"one", {"one"}, {"one"}},
      {"a\nb", {"a", "b"}, {"a", "b"}},
      {"a\r\nb", {"a", "b"}, {"a\r", "b"}},
      {"a\rb", {"a", "b"}, {"a\rb"}},
      {"a\n", {"a", ""}, {"a", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}, {"a\r", "\r", "b"}},
      {"\n\r", {"", "", ""}, {"", "\r"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitLines(c.text), c.anyBreak) << c.text;
    EXPECT_EQ(splitAtLineFeeds(c.text), c.lineFeeds) << c.text;
  }
}

}  // namespace
}  // namespace orvane::base

namespace orvane::base {
namespace {

TEST(TextLines, BlankSeparatedTokens) {
  using Tokens = std::vector<std::string_view>;
  EXPECT_EQ(blankSeparatedTokens(""), Tokens{});
  EXPECT_EQ(blankSeparatedTokens(" \t\r\n\f\v"), Tokens{});
  EXPECT_EQ(blankSeparatedTokens("cu 20"), (Tokens{"cu", "20"}));
  EXPECT_EQ(blankSeparatedTokens("\tv  1.5\t-2 3e1\r\n"), (Tokens{"v", "1.5", "-2", "3e1"}));
}

}  // namespace
}  // namespace orvane::base
