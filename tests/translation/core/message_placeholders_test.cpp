/*
 * Pins down which words after a brace count as placeholder names, and when a translation's names
 * count as the same as the English ones.
 */
#include "translation/core/message_placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::translation {
namespace {

using Names = std::vector<std::string>;

TEST(MessagePlaceholders, NamesAfterBracesInFirstOrderWithoutKeywords) {
  EXPECT_EQ(messagePlaceholders("Plain text"), Names{});
  EXPECT_EQ(messagePlaceholders("{name} saw {count} of {name}"), (Names{"name", "count"}));
  // The "1" is the first word of the branch body {1 plan}; the nested {count} repeats a name
  // already listed.
  EXPECT_EQ(messagePlaceholders("{count, plural, one{1 plan} other{{count} plans}}"), (Names{"count", "1"}));
  // Branch bodies that start with a word count too, in both texts alike.
  EXPECT_EQ(messagePlaceholders("{kind, select, a{A} other{B}}"), (Names{"kind", "A", "B"}));
  // A space, a closing brace or a non-ASCII letter right after the brace gives no name; {{x}}
  // gives x through its inner brace.
  EXPECT_EQ(messagePlaceholders("{ spaced} {} {é} {{x}}"), (Names{"x"}));
}

TEST(MessagePlaceholders, ATranslationKeepsTheSameNames) {
  struct Case {
    Names english;
    Names text;
    bool kept;
  };
  // Order is free; a missing, renamed or added name fails.
  const Case cases[] = {
      {{"count"}, {"count"}, true},
      {{"a", "b"}, {"b", "a"}, true},
      {{"count"}, {}, false},
      {{"count"}, {"cnt"}, false},
      {{}, {"x"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(keepsPlaceholders(c.english, c.text), c.kept);
  EXPECT_EQ(bracedPlaceholderList({"count", "name"}), "{count} {name}");
}

}  // namespace
}  // namespace orvane::translation
