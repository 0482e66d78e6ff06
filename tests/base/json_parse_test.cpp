/*
 * Holds the JSON readers to two promises: they read what nlohmann's parser reads, and they refuse
 * text that nests deeper than kMaxJsonNesting. The same texts go through parseJson, which throws,
 * parseJsonOrDiscarded, which returns a discarded value, and walkJson, which sends events to a
 * handler and returns false on failure. Depth is probed with texts from nested(), and failures are
 * compared by message and byte position. Two handlers observe the walks: one counts events, the
 * other records them in order.
 */
#include "base/json_parse.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/json_nesting_error.h"

namespace orvane::base {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// `levels` opens around a 0, each closed again.
std::string nested(std::size_t levels, const std::string& open = "[", const std::string& close = "]") {
  // nested(2) gives "[[0]]", and with an object opening "{"k":{"k":0}}". The close text must match
  // the open text, or the result is no valid JSON.
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += open;
  text += "0";
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

// What parseJson throws for the text, "" when it reads it.
std::string failureOf(const std::string& text) {
  // Only parse_error is caught, so an exception of another type escapes and fails the calling
  // test.
  try {
    parseJson(text);
    return "";
  } catch (const json::parse_error& error) {
    return error.what();
  }
}

TEST(JsonParse, ReadsWhatNlohmannsParserReads) {
  const std::string texts[] = {
      "17", "-0.5", "\"text\"", "true", "null", "[]", "{}",
      R"({"a":[1,-2,3.5,18446744073709551615,99999999999999999999999,"\u00e9\ud83d\ude00"],)"
      R"("b":{"c":null,"d":[[],{}]}})",
      R"({"key":1,"key":2})",  // the last of a repeated key wins
      " \n\t[ 1 , 2 ]\r\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(parseJson(text), json::parse(text)) << text;
    EXPECT_EQ(parseJsonOrDiscarded(text), json::parse(text)) << text;
  }
  // Equal numbers of other kinds compare equal, so the kinds are compared too.
  const std::string numbers = "[-1,1,18446744073709551615,2.5,1e5,99999999999999999999]";
  const json decoded = parseJson(numbers);
  const json expected = json::parse(numbers);
  // 18446744073709551615 is the largest unsigned 64-bit value and stays an integer, while the
  // twenty nines exceed it and become a double.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(decoded[i].is_number_unsigned(), expected[i].is_number_unsigned()) << i;
    EXPECT_EQ(decoded[i].is_number_float(), expected[i].is_number_float()) << i;
  }
}

TEST(JsonParse, OrderedJsonKeepsTheKeyOrderAndTheLimit) {
  const std::string text = R"({"zeta":1,"alpha":{"y":[2],"b":3},"mid":"x"})";
  const ordered_json document = parseJson<ordered_json>(text);
  // Comparing with the source works because it has no whitespace, as in dump's compact form. Plain
  // json would sort the keys and print "alpha" first.
  EXPECT_EQ(document.dump(), text);
  EXPECT_EQ(parseJsonOrDiscarded<ordered_json>(text), ordered_json::parse(text));
  EXPECT_THROW(parseJson<ordered_json>(nested(kMaxJsonNesting + 1, "{\"k\":", "}")), json::parse_error);
  EXPECT_TRUE(parseJsonOrDiscarded<ordered_json>(nested(kMaxJsonNesting + 1)).is_discarded());
}

TEST(JsonParse, TheLimitAdmitsItsOwnDepthAndRefusesOneLevelMore) {
  struct Case {
    std::string open, close;
    std::size_t levels;  // that one open adds
  };
  // The limit must divide evenly by levels, or the text would stop short of it: at 128 the
  // two-level shape is repeated 64 times. "[0," puts a value before each inner array to show that
  // siblings add no depth.
  const Case shapes[] = {{"[", "]", 1}, {"{\"k\":", "}", 1}, {"[{\"k\":", "}]", 2}, {"[0,", "]", 1}};
  for (const Case& shape : shapes) {
    const std::string atLimit = nested(kMaxJsonNesting / shape.levels, shape.open, shape.close);
    const std::string beyond = "[" + atLimit + "]";
    EXPECT_EQ(parseJson(atLimit), json::parse(atLimit)) << atLimit;
    EXPECT_FALSE(parseJsonOrDiscarded(atLimit).is_discarded()) << atLimit;
    EXPECT_NE(failureOf(beyond).find("nests deeper than 128 levels"), std::string::npos) << beyond;
    EXPECT_TRUE(parseJsonOrDiscarded(beyond).is_discarded()) << beyond;
  }
}

// Counts the events of a walk and keeps the last parse error.
struct CountingHandler : nlohmann::json_sax<json> {
  int values = 0, opens = 0, closes = 0, keys = 0;
  std::string error;
  // The raised count converts to true, which tells the parser to go on; counting from 0, the first
  // event already returns 1.
  bool null() override { return ++values; }
  bool boolean(bool) override { return ++values; }
  bool number_integer(number_integer_t) override { return ++values; }
  bool number_unsigned(number_unsigned_t) override { return ++values; }
  bool number_float(number_float_t, const string_t&) override { return ++values; }
  bool string(string_t&) override { return ++values; }
  bool binary(binary_t&) override { return ++values; }
  bool start_object(std::size_t) override { return ++opens; }
  bool start_array(std::size_t) override { return ++opens; }
  bool key(string_t&) override { return ++keys; }
  bool end_object() override { return ++closes; }
  bool end_array() override { return ++closes; }
  // Returning false ends the walk, and walkJson then reports failure.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
};

TEST(JsonParse, AWalkSeesEveryEventUpToTheSameLimit) {
  CountingHandler counted;
  EXPECT_TRUE(walkJson(R"({"a": [1, "x", null, {"b": true}], "c": 2.5})", counted));
  // The values are 1, "x", null, true and 2.5; the opens are the outer object, the array and the
  // inner object.
  EXPECT_EQ(counted.values, 5);
  EXPECT_EQ(counted.opens, 3);
  EXPECT_EQ(counted.closes, 3);
  EXPECT_EQ(counted.keys, 3);

  // Each walk gets a fresh handler, since counts and error text stay in it.
  CountingHandler atLimit;
  EXPECT_TRUE(walkJson(nested(kMaxJsonNesting), atLimit));
  CountingHandler beyond;
  EXPECT_FALSE(walkJson(nested(kMaxJsonNesting + 1), beyond));
  EXPECT_NE(beyond.error.find("nests deeper than 128 levels"), std::string::npos) << beyond.error;
  CountingHandler broken;
  EXPECT_FALSE(walkJson("[1, 2", broken));
  EXPECT_FALSE(broken.error.empty());
  // A number beyond a double fails as the parse does, with the same reason.
  CountingHandler huge;
  EXPECT_FALSE(walkJson("[1e999]", huge));
  try {
    parseJson("[1e999]");
    ADD_FAILURE() << "no error for [1e999]";
  } catch (const json::parse_error& error) {
    EXPECT_EQ(huge.error, error.what());
  }
}

TEST(JsonParse, ATooDeepTextIsRefusedWhereTheLevelBeyondTheLimitOpens) {
  // byte counts from 1 and names the bracket that opens level 129. Two leading spaces move it from
  // 129 to 131. In the fifth row, 8 characters come first and the outer array is level 1, so the
  // 128th bracket of the nested part is one too many. In the sixth, the closed "[]" and "{}" give
  // their levels back and only their characters count.
  const struct {
    std::string text;
    std::size_t byte;  // 0: read
  } cases[] = {
      {nested(kMaxJsonNesting), 0},
      {nested(kMaxJsonNesting + 1), kMaxJsonNesting + 1},
      {"  " + nested(kMaxJsonNesting + 5), kMaxJsonNesting + 3},
      {"[\"[{\\\"\"," + nested(kMaxJsonNesting - 1) + "]", 0},
      {"[\"[{\\\"\"," + nested(kMaxJsonNesting) + "]", 8 + kMaxJsonNesting},
      {"[[], {}, " + nested(kMaxJsonNesting) + "]", 9 + kMaxJsonNesting},
  };
  for (const auto& c : cases) {
    try {
      parseJson(c.text);
      // Reached only when the text was read, so a row that should have failed is reported here.
      EXPECT_EQ(c.byte, 0u) << c.text;
    } catch (const json::parse_error& error) {
      EXPECT_EQ(error.byte, c.byte) << c.text;
      EXPECT_TRUE(isJsonNestingError(error)) << error.what();
      EXPECT_NE(std::string(error.what()).find("at byte " + std::to_string(c.byte)), std::string::npos) << error.what();
    }
    CountingHandler walked;
    // The walk must accept exactly the texts that the parse accepts.
    EXPECT_EQ(walkJson(c.text, walked), c.byte == 0) << c.text;
    if (c.byte != 0) EXPECT_NE(walked.error.find("at byte " + std::to_string(c.byte)), std::string::npos) << walked.error;
  }
  // Other errors are no nesting errors.
  try {
    parseJson("[1, 2");
    ADD_FAILURE() << "no error";
  } catch (const json::parse_error& error) {
    EXPECT_FALSE(isJsonNestingError(error)) << error.what();
  }
}

// The events of a walk in order, and its error, as one text.
struct RecordingHandler : nlohmann::json_sax<json> {
  std::string events;
  bool null() override { return add("null"); }
  bool boolean(bool value) override { return add(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return add(std::to_string(value)); }
  // The "u" keeps unsigned numbers apart from signed ones, which would otherwise leave the same
  // text.
  bool number_unsigned(number_unsigned_t value) override { return add(std::to_string(value) + "u"); }
  // Records the number as written in the source, so no rounding or formatting enters the
  // comparison.
  bool number_float(number_float_t, const string_t& text) override { return add(text); }
  bool string(string_t& value) override { return add("\"" + value + "\""); }
  bool binary(binary_t&) override { return add("binary"); }
  bool start_object(std::size_t) override { return add("{"); }
  bool start_array(std::size_t) override { return add("["); }
  bool key(string_t& name) override { return add(name + ":"); }
  bool end_object() override { return add("}"); }
  bool end_array() override { return add("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // add returns true, so the negation records the error and still stops the walk.
    return !add(std::string("error ") + e.what());
  }
  bool add(const std::string& event) {
    events += event + " ";
    return true;
  }
};

TEST(JsonParse, AStreamIsWalkedAsItsWholeTextIs) {
  // Texts that fail halfway are included because the events sent before the error must agree too,
  // as must the error message. Escaped quotes and backslashes check that the stream reader also
  // knows where a string ends.
  const std::string texts[] = {
      R"({"a": [1, "x\"]", null, {"b": true}], "c": 2.5, "d": 18446744073709551615})",
      "[1, 2",
      "[1e999]",
      "{\"a\" 1}",
      nested(kMaxJsonNesting),
      nested(kMaxJsonNesting + 1),
      "  " + nested(kMaxJsonNesting + 5),
      "[\"[{\\\"\"," + nested(kMaxJsonNesting) + "]",
      R"(["\\",)" + nested(kMaxJsonNesting) + "]",
      "[[], {}, " + nested(kMaxJsonNesting) + "]",
  };
  for (const std::string& text : texts) {
    RecordingHandler whole;
    // The explicit string_view selects the walk over a whole text; the istringstream below selects
    // the one over a stream.
    const bool wholeRead = walkJson(std::string_view(text), whole);
    RecordingHandler streamed;
    std::istringstream input(text);
    EXPECT_EQ(walkJson(input, streamed), wholeRead) << text;
    EXPECT_EQ(streamed.events, whole.events) << text;
  }
}

TEST(JsonParse, AStreamIsReadOnlyAsFarAsTheWalkGoes) {
  // A handler that stops at the first value leaves the rest of the stream unread.
  struct FirstValue : CountingHandler {
    // Refusing the 7 stops the walk at the first value.
    bool number_unsigned(number_unsigned_t) override { return false; }
  } handler;
  std::istringstream input("[7," + std::string(10'000, ' ') + "8]");
  EXPECT_FALSE(walkJson(input, handler));
  // The input is 10'005 bytes long, so a position below 10 shows that it was not loaded whole. The
  // bound leaves room for the few characters needed to see where the number ends.
  EXPECT_LT(input.tellg(), 10);
}

TEST(JsonParse, BracketsInsideStringsAreText) {
  const std::string brackets = std::string(500, '[') + std::string(500, '{');
  // A thousand brackets would far exceed the limit if they counted. They stand in a plain string,
  // after an escaped quote, and in a key followed by a value of closing brackets, which must not
  // lower the depth either.
  const std::string texts[] = {
      "[\"" + brackets + "\"]",
      R"(["\")" + brackets + R"(", "\\"])",
      R"({")" + brackets + R"(":"]]]]}}}}"})",
  };
  for (const std::string& text : texts) EXPECT_EQ(parseJson(text), json::parse(text)) << text;
  // A backslash that ends a string does not hide the levels after it.
  const std::string afterEscapedBackslash = R"(["\\",)" + nested(kMaxJsonNesting) + "]";
  // The outer array and the 128 nested ones make 129 levels. Taking the second backslash as an
  // escape of the quote would keep the string open and hide them.
  EXPECT_NE(failureOf(afterEscapedBackslash).find("nests deeper"), std::string::npos);
}

TEST(JsonParse, TheDeepTextsThatBrokeReadersFailAsParseErrors) {
  // A reader that recurses once per level can exhaust the call stack at such depths. The last text
  // is a single quoted string, so its depth is 0 and it has to be read.
  const std::string texts[] = {nested(100'000), std::string(100'000, '['), std::string(100'000, '{'),
                               nested(100'000, "{\"k\":", "}"), "\"" + nested(100'000) + "\""};
  for (const std::string& text : texts) {
    if (text.front() == '"') {
      EXPECT_EQ(parseJson(text), json::parse(text));
      continue;
    }
    EXPECT_THROW(parseJson(text), json::parse_error);
    EXPECT_THROW(parseJson<ordered_json>(text), json::parse_error);
    EXPECT_TRUE(parseJsonOrDiscarded(text).is_discarded());
  }
}

TEST(JsonParse, EveryUnreadableTextIsAParseErrorWithItsReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // For the overflow rows nlohmann's own parse throws json::out_of_range, which failureOf does not
  // catch, so parseJson has to report them as parse_error.
  const Case cases[] = {
      {"", "unexpected end of input"},
      {"[1,", "unexpected end of input"},
      {"[1] x", "expected end of input"},
      {"{'a':1}", "syntax error"},
      {"[1e400]", "number overflow parsing '1e400'"},
      {"{\"v\":-1e400}", "number overflow parsing '-1e400'"},
      {"]", "syntax error"},
  };
  for (const Case& c : cases) {
    // failureOf returns "" for a text that was read, in which no reason is found, so wrongly
    // accepted input fails here as well.
    EXPECT_NE(failureOf(c.text).find(c.reason), std::string::npos) << c.text << ": " << failureOf(c.text);
    EXPECT_TRUE(parseJsonOrDiscarded(c.text).is_discarded()) << c.text;
    EXPECT_TRUE(parseJsonOrDiscarded<ordered_json>(c.text).is_discarded()) << c.text;
  }
}

}  // namespace
}  // namespace orvane::base
