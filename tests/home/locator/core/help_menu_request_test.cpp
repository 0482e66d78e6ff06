/*
 * Checks how the arguments of the help menu's calls are read from JSON. A search needs a map with
 * a text query and an integer limit; other calls need a plain text. What cannot be read throws an
 * error whose kind and message tell which part was wrong.
 */
#include "home/locator/core/help_menu_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::home {
namespace {

using nlohmann::json;

TEST(HelpMenuRequest, TheSearchQueryIsTrimmedAndLowerCasedAndTheLimitClamped) {
  struct Case {
    json arguments;
    HelpSearchRequest expected;
  };
  // The limit is kept within 0 to 100. The largest unsigned 64-bit number has to end at 100: taken
  // as a signed one it would turn into -1 and be clamped to 0. A blank query is no error and
  // becomes empty.
  const std::vector<Case> cases{
      {{{"query", "  Moon "}, {"limit", 500}}, {"moon", 100}},
      {{{"query", "GPX"}, {"limit", 12}}, {"gpx", 12}},
      {{{"query", "x"}, {"limit", -3}}, {"x", 0}},
      {{{"query", "x"}, {"limit", 18446744073709551615ull}}, {"x", 100}},
      {{{"query", "   "}, {"limit", 5}}, {"", 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(readHelpSearchRequest(c.arguments), c.expected) << c.arguments.dump();
}

TEST(HelpMenuRequest, UnreadableArgumentsNameWhatWasWrong) {
  struct Case {
    json arguments;
    HelpMenuRequestErrorKind kind;
    std::string message;
  };
  // A limit of 2.5 is refused and not rounded. The message gives the JSON type, so 2.5 and 4 are
  // both "number", and a missing entry is "nothing".
  const std::vector<Case> cases{
      {json("moon"), HelpMenuRequestErrorKind::notAMap, "help search arguments: a map was expected, got string"},
      {{{"limit", 3}}, HelpMenuRequestErrorKind::queryNotText, "help search \"query\": a text was expected, got nothing"},
      {{{"query", 4}, {"limit", 3}}, HelpMenuRequestErrorKind::queryNotText,
       "help search \"query\": a text was expected, got number"},
      {{{"query", "moon"}, {"limit", 2.5}}, HelpMenuRequestErrorKind::limitNotInteger,
       "help search \"limit\": an integer was expected, got number"},
      {{{"query", "moon"}}, HelpMenuRequestErrorKind::limitNotInteger,
       "help search \"limit\": an integer was expected, got nothing"},
  };
  for (const Case& c : cases) {
    try {
      readHelpSearchRequest(c.arguments);
      ADD_FAILURE() << "read " << c.arguments.dump();
    } catch (const HelpMenuRequestError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.arguments.dump();
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(HelpMenuRequest, TextArguments) {
  EXPECT_EQ(readHelpMenuText(json("settings.units")), "settings.units");
  EXPECT_THROW(readHelpMenuText(json(nullptr)), HelpMenuRequestError);
  EXPECT_THROW(readHelpMenuText(json{{"id", "settings.units"}}), HelpMenuRequestError);
}

}  // namespace
}  // namespace orvane::home
