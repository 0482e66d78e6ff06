#include "base/text_trim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvane::base {
namespace {

// Both ends, ASCII and wide spaces, and characters that share a wide space's
// first or last byte without being one.
TEST(TextTrim, TakesWhiteSpaceOffTheEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
    std::string_view trimmedEnd;
  };
  const Case cases[] = {
      {"", "", ""},
      {"a", "a", "a"},
      {" \t\r\n a b \v\f", "a b", " \t\r\n a b"},
      {"\u00A0a\u00A0", "a", "\u00A0a"},
      {"\u3000\uFEFFa\u205F\u0085", "a", "\u3000\uFEFFa"},
      {"\u2000 \u200Aa\u2028\u2029\u202F", "a", "\u2000 \u200Aa"},
      {"\u1680a\u2009", "a", "\u1680a"},
      {" \u00A0 ", "", ""},
      // U+2010 (hyphen) begins as U+2000..U+205F do; U+00E9 ends as U+0085 could not.
      {"\u2010a\u2010", "\u2010a\u2010", "\u2010a\u2010"},
      {"\u00E9a\u00C0", "\u00E9a\u00C0", "\u00E9a\u00C0"},
      // An ASCII letter next to a wide space stops the trim.
      {"x\u00A0", "x", "x"},
      {"\u00A0x", "x", "\u00A0x"},
      {"\u00A0x\u00A0y", "x\u00A0y", "\u00A0x\u00A0y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trimmedText(c.text), c.trimmed) << c.text;
    EXPECT_EQ(trimmedTextEnd(c.text), c.trimmedEnd) << c.text;
  }
}

}  // namespace
}  // namespace orvane::base
