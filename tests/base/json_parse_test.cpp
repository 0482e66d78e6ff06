#include "base/json_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::base {
namespace {

std::string nested(std::size_t levels, char open = '[', char close = ']') {
  return std::string(levels, open) + std::string(levels, close);
}

TEST(JsonNesting, CountsOnlyBracketsThatOpenContainers) {
  struct Case {
    std::string text;
    std::size_t maxDepth;
    bool within;
  };
  const Case cases[] = {
      {"", 0, true},
      {"17", 0, true},
      {"[]", 0, false},
      {"[[],{},[{}]]", 2, false},
      {"[[],{},[{}]]", 3, true},
      {R"({"a":[1,{"b":[]}]})", 4, true},
      {R"({"a":[1,{"b":[]}]})", 3, false},
      // Brackets inside strings are text, also after escaped quotes and backslashes.
      {R"(["[[[[{{{{"])", 1, true},
      {R"(["\"[[[[", "\\"])", 1, true},
      {R"(["\\"[[])", 1, false},
      // Stray closers cannot hide the levels that follow them.
      {"]]]][[[", 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonNestingWithin(c.text, c.maxDepth), c.within) << c.text;
}

TEST(JsonNesting, TheDefaultLimitAdmitsItsOwnDepthAndRejectsTheProbeThatBrokeTheDecoders) {
  EXPECT_TRUE(jsonNestingWithin(nested(kMaxJsonNesting)));
  EXPECT_FALSE(jsonNestingWithin(nested(kMaxJsonNesting + 1)));
  EXPECT_FALSE(jsonNestingWithin(nested(66'000, '[', ']')));
  EXPECT_FALSE(jsonNestingWithin(std::string(66'000, '{')));
}

}  // namespace
}  // namespace orvane::base
