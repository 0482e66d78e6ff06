#include "base/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::base {
namespace {

TEST(UnicodeText, LowerCasesTheScriptsOfTheApplicationLocales) {
  struct Case {
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {"MAP Grid", "map grid"},
      {"ÉCLIPSE À Ÿ", "éclipse à ÿ"},           // Latin-1, and Ÿ outside its block
      {"ŁÓDŹ ČESKÝ ŐRSÉG", "łódź český őrség"},  // Latin Extended-A steps by two
      {"ΣΕΛΗΝΗ Ά", "σεληνη ά"},                  // final sigma is not a full mapping here
      {"ЛУНА Ё", "луна ё"},
      {"İstanbul", "i\u0307stanbul"},            // the one mapping to two code points
      {"日の出 ירח قمر ดวงจันทร์ 달", "日の出 ירח قمر ดวงจันทร์ 달"},
      {"ＡＢＣ", "ａｂｃ"},
      {"\xFF" "A", "\uFFFD" "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(lowerCaseText(c.text), c.lower) << c.text;
}

TEST(UnicodeText, LettersAndNumbersOfEveryScriptButNotMarksOrPunctuation) {
  for (char32_t letter : {U'a', U'Z', U'7', U'é', U'ß', U'Ω', U'ж', U'א', U'ب', U'ก', U'日', U'ア', U'한', U'½', U'٣'}) {
    EXPECT_TRUE(isLetterOrNumber(letter)) << static_cast<unsigned>(letter);
  }
  // A Thai vowel sign and an Arabic vowel mark are combining marks, not letters.
  for (char32_t other : {U' ', U'(', U'+', U'’', U'·', U'—', U'、', U'。', U'\u0E34', U'\u064E', U'\u00A0', U'\uFFFD'}) {
    EXPECT_FALSE(isLetterOrNumber(other)) << static_cast<unsigned>(other);
  }
}

TEST(UnicodeText, ReadsOnlyWellFormedUtf8) {
  EXPECT_TRUE(isValidUtf8("plain, ä, 日, 😀"));
  for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xE6\x97", "\x80"}) {
    EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_NE(decodeUtf8(bad).find(U'\uFFFD'), std::u32string::npos);
  }
  EXPECT_EQ(decodeUtf8("a日😀"), U"a日😀");
  std::string out;
  for (char32_t c : U"a日😀") appendUtf8(out, c);
  EXPECT_EQ(out, std::string("a日😀", sizeof("a日😀")));  // the terminating zero came along
}

TEST(UnicodeText, CountsUtf16UnitsAndFindsThePreviousCodePoint) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("Moon"), 4u);
  EXPECT_EQ(utf16Length("月出"), 2u);
  EXPECT_EQ(utf16Length("🌕 up"), 5u);

  const std::string text = "a日😀b";
  EXPECT_EQ(codePointBefore(text, 0), std::nullopt);
  EXPECT_EQ(codePointBefore(text, 1), U'a');
  EXPECT_EQ(codePointBefore(text, 4), U'日');
  EXPECT_EQ(codePointBefore(text, 8), U'😀');
}

}  // namespace
}  // namespace orvane::base
