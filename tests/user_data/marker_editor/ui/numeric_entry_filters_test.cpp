/*
 * Checks what a numeric field keeps while someone types. A filter gets the value before and after
 * an edit, folds full-width characters to plain ones, and returns either the new text or the whole
 * old one. The decimal filter also turns a comma into a point and stops at two decimals; the
 * rotation filter takes three digits and a minus. The last test puts the decimal filter behind a
 * line edit's validator, where the same rules must hold key by key.
 */
#include "user_data/marker_editor/ui/numeric_entry_filters.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace orvane::user_data {
namespace {

using common::TextEditValue;

// Puts the cursor behind the last character, as after typing.
TextEditValue edit(const QString& text) { return {text, static_cast<int>(text.size())}; }

TEST(NumericEntryFiltersTest, TheDecimalFilterFoldsAndRefuses) {
  const DecimalEntryFilter filter;
  const struct {
    // typed is the whole text after the edit, not the key pressed. In a refused case kept equals
    // before.
    QString before, typed, kept;
  } cases[] = {
      {"", QString::fromUtf8("１２．５"), "12.5"},  // full-width digits and full stop
      {"3,7", "3,75", "3.75"},                      // a decimal comma
      {"3.75", "3.751", "3.75"},                    // a third decimal is refused
      {"", "-", "-"},
      {"", ".", "."},
      {"-", "-.", "-."},
      {"12", QString::fromUtf8("12。"), "12."},    // the ideographic full stop
      {"4", "4a", "4"},
      {"", "12abc", ""},                            // a pasted text with letters
      {"", QString::fromUtf8("－３"), "-3"},       // full-width minus
      {"1", "1-", "1"},
      {"", "", ""},
      // The fields that replaced the length check keep its rule.
      {"", "-1.", "-1."},
      {"", ".5", ".5"},
      {"", "12.34", "12.34"},
      {"", "-0.0", "-0.0"},
      {"", "+1", ""},
      {"1.", "1..2", "1."},
      {"-", "--1", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(filter(edit(c.before), edit(c.typed)).text, c.kept) << c.typed.toStdString();
  // The selection stays as given.
  const TextEditValue folded = filter(edit("3"), {"3,", 1});
  // Folding swaps one character for one, so a cursor at 1 still stands before the separator.
  EXPECT_EQ(folded.cursor, 1);
}

TEST(NumericEntryFiltersTest, TheRotationFilterTakesThreeDigitsAndASign) {
  const PatternEntryFilter filter(QString::fromLatin1(kRotationEntryPattern));
  const struct {
    QString before, typed, kept;
  } cases[] = {
      {"360", "3600", "360"},  // a fourth digit
      {"", "-", "-"},
      {"-", "-90", "-90"},
      {"-12", "-123", "-123"},
      {"45", "45.", "45"},     // no decimal point
      {"45", "45,", "45"},
      {"", QString::fromUtf8("１２"), "12"},
      {"1", QString::fromUtf8("1。"), "1"},
      {"", "", ""},
      {"9", "9x", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(filter(edit(c.before), edit(c.typed)).text, c.kept) << c.typed.toStdString();
}

TEST(NumericEntryFiltersTest, ALineEditTypesThroughTheFilter) {
  QLineEdit line;
  line.setValidator(new EntryFilterValidator(DecimalEntryFilter(), &line));
  line.show();
  // The keys arrive singly: the comma turns "3" into "3." at once, and the 7 is added to that.
  QTest::keyClicks(&line, "3,7");
  EXPECT_EQ(line.text(), "3.7");
  QTest::keyClicks(&line, "5");
  QTest::keyClicks(&line, "1");
  EXPECT_EQ(line.text(), "3.75") << "a third decimal has no effect";
  QTest::keyClicks(&line, "x");
  EXPECT_EQ(line.text(), "3.75");
}

}  // namespace
}  // namespace orvane::user_data
