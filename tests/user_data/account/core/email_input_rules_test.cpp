/*
 * Pins the rules for a typed e-mail address. Characters are brought to half width and stray blanks
 * removed; the result is then checked for validity, lower-cased in its domain, or compared with
 * provider domains to suggest a correction. Domain completion starts from a candidate list ordered
 * by language and narrows it by what follows the "@". The functions are called with plain values,
 * so the tests do not depend on each other.
 */
#include "user_data/account/core/email_input_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace orvane::user_data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EmailInputRules, NormalisesFullWidthAndEastAsianPunctuation) {
  struct Case {
    std::string typed;
    std::string input;
    std::string address;
  };
  const Case cases[] = {
      // Full-width letters with the full-width at sign and full stop.
      {"ｎａｍｅ＠ｅｘａｍｐｌｅ．ｃｏｍ", "name@example.com", "name@example.com"},
      {"  Name @ Example。COM  ", "Name@Example.COM", "Name@example.com"},
      {"a\u3000@\u3000b，c", "a@b.c", "a@b.c"},
      {"User@Mail,Ru", "User@Mail.Ru", "User@mail.ru"},
      // Without exactly one inner "@" nothing is lower-cased.
      {"A@B@C", "A@B@C", "A@B@C"},
      {"@Example.com", "@Example.com", "@Example.com"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeEmailInput(c.typed), c.input) << c.typed;
    EXPECT_EQ(normalizeEmailAddress(c.typed), c.address) << c.typed;
  }
}

TEST(EmailInputRules, CharacterNormalisationKeepsTheLengthAndTheBlanks) {
  // Length means characters here: "ａ" takes three bytes in UTF-8 and its replacement one, so byte
  // offsets do shift.
  EXPECT_EQ(normalizeEmailCharacters(" ａ＠ｂ．ｃ "), " a@b.c ");
  // toHalfWidth() maps the full-width forms and the ideographic space but leaves "。" alone;
  // turning that into a full stop belongs to the e-mail rules.
  EXPECT_EQ(toHalfWidth("！～\u3000。"), "!~ 。");
  EXPECT_EQ(normalizeEmailCharacters("plain@mail.com"), "plain@mail.com");
}

TEST(EmailInputRules, ValidatesAddresses) {
  // These lengths sit on both sides of the limits: 64 characters for the local part and 63 for a
  // domain label.
  const std::string local64(64, 'a');
  const std::string local65(65, 'a');
  const std::string label63(63, 'b');
  const std::string label64(64, 'b');
  struct Case {
    std::string text;
    bool valid;
  };
  // A domain needs at least two labels, so "localhost" fails, and empty labels or parts fail
  // wherever they stand. The last address has 252 characters in all, but its local part of 240
  // already breaks the limit of 64.
  const Case cases[] = {
      {"name@example.com", true},
      {"name @ example.com", true},  // spaces around "@" are removed first
      {"ｎａｍｅ＠ｅｘａｍｐｌｅ．ｃｏｍ", true},
      {"Name@EXAMPLE.com", true},
      {local64 + "@example.com", true},
      {local65 + "@example.com", false},
      {"name@" + label63 + ".com", true},
      {"name@" + label64 + ".com", false},
      {"name@-example.com", false},
      {"name@example-.com", false},
      {"name@localhost", false},
      {"name@example..com", false},
      {"name@.example.com", false},
      {".name@example.com", false},
      {"na..me@example.com", false},
      {"name.@example.com", false},
      {"na me@example.com", false},
      {"name@exämple.com", false},
      {"name@@example.com", false},
      {"@example.com", false},
      {"name@", false},
      {"", false},
      {std::string(240, 'a') + "@example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidEmailAddress(c.text), c.valid) << c.text;
}

TEST(EmailInputRules, DomainLabelsAndUsernameLength) {
  EXPECT_TRUE(isValidDomainLabel("a-1"));
  EXPECT_FALSE(isValidDomainLabel(""));
  EXPECT_FALSE(isValidDomainLabel("A"));
  EXPECT_FALSE(isValidDomainLabel("a_b"));
  // The minimum is four characters after trimming: "  abc  " is seven characters as typed but
  // counts as three.
  EXPECT_TRUE(isUsernameLongEnough("abcd"));
  EXPECT_FALSE(isUsernameLongEnough("  abc  "));
  // Counted in characters, not bytes or code units.
  EXPECT_FALSE(isUsernameLongEnough("星空𝄞"));
  // The refused name above has three characters, yet ten bytes in UTF-8 and four units in UTF-16,
  // so either of those counts would have let it pass. One more character makes four.
  EXPECT_TRUE(isUsernameLongEnough("星空夜𝄞"));
}

TEST(EmailInputRules, SuggestsCorrectionsOfProviderDomains) {
  struct Case {
    std::string text;
    std::optional<std::string> suggestion;
  };
  // No suggestion can mean that the domain is fine or that nothing is near enough. "mial.ru"
  // differs from "mail.ru" in two places and is accepted only as a swap of neighbours;
  // "hotmall.con" needs two separate replacements, l by i and n by m, and gets nothing.
  const Case cases[] = {
      {"ann@gmail.com", std::nullopt},            // known provider
      {"ann@GMAIL.com.", "ann@gmail.com"},        // known provider with a trailing dot
      {"ann@gmial.com", "ann@gmail.com"},         // from the table
      {"ann@www.gmail.com", "ann@gmail.com"},
      {"Ann@outlok.com", "Ann@outlook.com"},      // the local part keeps its case
      {"ann@gmx.dd", "ann@gmx.de"},               // one edit from a common domain
      {"ann@mial.ru", "ann@mail.ru"},             // neighbours swapped (two edits)
      {"ann@yandexx.ru", "ann@yandex.ru"},
      {"ann@hotmall.con", std::nullopt},          // two edits that are not a swap
      {"ann@example.com", std::nullopt},
      {"ann@", std::nullopt},
      {"a@b@gmial.com", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(suggestEmailCorrection(c.text), c.suggestion) << c.text;
}

TEST(EmailInputRules, EditDistanceAndSwaps) {
  // Two replacements, k by s and e by i, and an added g make three edits.
  EXPECT_EQ(levenshteinDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(levenshteinDistance("", "abc"), 3u);
  EXPECT_EQ(levenshteinDistance("same", "same"), 0u);
  // Exactly one swapped pair is allowed: "abcd" and "badc" differ by two swaps, and unequal
  // lengths never match.
  EXPECT_TRUE(isAdjacentTransposition("mial", "mail"));
  EXPECT_FALSE(isAdjacentTransposition("mila", "mail"));  // swapped but not neighbours
  EXPECT_FALSE(isAdjacentTransposition("abc", "abcd"));
  EXPECT_FALSE(isAdjacentTransposition("abcd", "badc"));
}

TEST(EmailInputRules, DomainCandidatesPutTheLanguagesProvidersFirst) {
  const auto& common = commonEmailDomains();
  EXPECT_EQ(common.size(), 31u);
  EXPECT_EQ(emailDomainCandidates("en"), common);
  EXPECT_EQ(emailDomainCandidates("zh", "Hant"), common);

  const auto chinese = emailDomainCandidates("zh", "Hans");
  EXPECT_EQ(chinese.front(), "qq.com");
  EXPECT_EQ(chinese.size(), common.size());  // every local one is also common here
  // The list grows by one because a single Russian domain is missing from the common list; the
  // others move forward without being listed twice.
  const auto russian = emailDomainCandidates("ru");
  EXPECT_EQ(russian[3], "bk.ru");
  EXPECT_EQ(russian.size(), common.size() + 1);
  // A deprecated code reads as its current one.
  EXPECT_EQ(emailDomainCandidates("iw"), emailDomainCandidates("he"));
}

TEST(EmailInputRules, DomainSuggestionsFollowTheTypedDomain) {
  const std::vector<std::string> candidates = {"gmail.com", "gmx.de", "163.com"};
  // With nothing after the "@" all candidates come back in their order. "GM" matches beginnings
  // without regard to case, a domain typed in full leaves nothing to complete, and a text without
  // exactly one "@" gets no suggestions.
  EXPECT_EQ(emailDomainSuggestions("ann@", candidates), candidates);
  EXPECT_THAT(emailDomainSuggestions("ann@GM", candidates), ElementsAre("gmail.com", "gmx.de"));
  EXPECT_THAT(emailDomainSuggestions("ann@gmail.com", candidates), IsEmpty());
  EXPECT_THAT(emailDomainSuggestions("ann", candidates), IsEmpty());
  EXPECT_THAT(emailDomainSuggestions("a@b@", candidates), IsEmpty());
}

}  // namespace
}  // namespace orvane::user_data
