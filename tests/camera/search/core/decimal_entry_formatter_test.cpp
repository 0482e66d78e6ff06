#include "camera/search/core/decimal_entry_formatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::camera {
namespace {

TEST(NormaliseWideDigits, ReplacesEachWideFormByItsAsciiCharacter) {
  struct Case {
    const char* typed;
    const char* normal;
  };
  const std::vector<Case> cases{
      {"\xEF\xBC\x90\xEF\xBC\x91\xEF\xBC\x99", "019"},  // U+FF10, U+FF11, U+FF19
      {"\xEF\xBC\x8F", "\xEF\xBC\x8F"},                 // U+FF0F, just below the digits
      {"\xEF\xBC\x9A", "\xEF\xBC\x9A"},                 // U+FF1A, just above
      {"\xE2\x88\x92"
       "\xE3\x83\xBC"
       "\xEF\xBC\x8D",
       "---"},
      {"\xE3\x80\x81"
       "\xEF\xBC\x8C"
       "\xEF\xBD\xA4",
       ",,,"},
      {"\xE3\x80\x82"
       "\xEF\xBC\x8E"
       "\xEF\xBD\xA1",
       "..."},
      {"\xEF\xBC\x8B"
       "5",
       "+5"},
      {"12.5", "12.5"},
      {"caf\xC3\xA9 \xE6\x97\xA5", "caf\xC3\xA9 \xE6\x97\xA5"},  // other characters stay
      {"\xEF\xBC", "\xEF\xBC"},                                  // cut short
      {"\xEF\x28\x91", "\xEF\x28\x91"},                          // not a sequence
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(normaliseWideDigits(c.typed), c.normal) << c.typed;
}

TEST(DecimalEntryFormatter, TurnsWideDigitsAndCommasIntoAPlainDecimal) {
  const DecimalEntryFormatter formatter;
  const TextEntryEdit wide{"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x8C\xEF\xBC\x95", 3};
  EXPECT_EQ(formatter.format(wide), (TextEntryEdit{"12.5", 3}));
  EXPECT_EQ(formatter.format({"3,75", 2}), (TextEntryEdit{"3.75", 2}));
  EXPECT_EQ(formatter.format({"-0.5", 1}), (TextEntryEdit{"-0.5", 1}));
  EXPECT_EQ(formatter.format({"abc", 1}), (TextEntryEdit{"abc", 1}));
}

}  // namespace
}  // namespace orvane::camera
