/*
 * Checks how a saved measuring session is written to JSON and read back, and how a list of
 * sessions is kept as a history. Reading one session has three outcomes: a session, nothing when
 * there is no id, or an exception when a key holds the wrong type. Reading a history turns such an
 * exception into an empty list with a problem text, and otherwise sorts by time. Adding a session
 * puts it first and trims the list to the limit.
 */
#include "planning/measure/core/measure_session.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

using nlohmann::json;

TEST(MeasureSessionJsonTest, KeysFollowTheRecordOrderAndAbsentOnesAreLeftOut) {
  MeasureSession full{.id = "s1",
                      .photo = "p.jpg",
                      .label = "Church",
                      .timeMs = 1767225600000,
                      .name = "Spire",
                      .reference = 1.75,
                      .vanishingPoint = -0.4,
                      .distance = 120,
                      .focal = 35,
                      .base = 0.8,
                      .lines = {json{{"id", "l1"}, {"role", "reference"}}},
                      .data = {{"stations", json::array()}}};
  // Comparing the dumped text pins the key order as well as the values. Doubles keep their
  // fraction mark, so 120 is written as 120.0.
  EXPECT_EQ(sessionToJson(full).dump(),
            R"({"id":"s1","photo":"p.jpg","label":"Church","at":1767225600000,"name":"Spire","ref":1.75,)"
            R"("vy":-0.4,"dist":120.0,"focal":35.0,"base":0.8,"lines":[{"id":"l1","role":"reference"}],)"
            R"("data":{"stations":[]}})");
  // Time and lines are written even when zero or empty, unlike the optional fields.
  EXPECT_EQ(sessionToJson({.id = "bare"}).dump(), R"({"id":"bare","at":0,"lines":[]})")
      << "no free data: no \"data\" key";

  const std::optional<MeasureSession> back = sessionFromJson(json::parse(sessionToJson(full).dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(sessionToJson(*back).dump(), sessionToJson(full).dump());
}

TEST(MeasureSessionJsonTest, ReadingSkipsEntriesWithoutIdAndKeepsOnlyMapLines) {
  EXPECT_FALSE(sessionFromJson(json{{"name", "x"}}));
  // A null id counts as missing and gives no session, whereas a number as id throws, as the next
  // test shows.
  EXPECT_FALSE(sessionFromJson(json{{"id", nullptr}}));
  EXPECT_FALSE(sessionFromJson(json::array()));
  const std::optional<MeasureSession> session = sessionFromJson(json::parse(R"({"id":"a","lines":[{"n":1},3,"x",{}]})"));
  ASSERT_TRUE(session);
  // The two objects stay, even the empty one, while 3 and "x" are dropped without an error.
  EXPECT_EQ(session->lines.size(), 2u);
  EXPECT_EQ(session->timeMs, 0);
  EXPECT_EQ(session->data, json::object());
  EXPECT_FALSE(session->name);
}

// Each key holding a value of a type it never has.
TEST(MeasureSessionJsonTest, AValueOfTheWrongTypeIsAnErrorNamingItsKey) {
  const struct {
    const char* key;
    json value;
  } cases[] = {{"id", 5},         {"photo", 1},   {"label", 2},     {"name", true},   {"at", "today"},
               {"ref", "1.75"},   {"vy", json::array()}, {"dist", "far"}, {"focal", false}, {"base", json::object()},
               {"lines", "none"}, {"data", json::array()}};
  for (const auto& c : cases) {
    // The entry starts with a valid id, so the value set next is the one fault in it. In the "id"
    // case it overwrites that valid id.
    json entry{{"id", "a"}};
    entry[c.key] = c.value;
    try {
      (void)sessionFromJson(entry);
      ADD_FAILURE() << c.key << " of the wrong type was accepted";
    } catch (const MeasureHistoryError& error) {
      // The key is searched with its quotes, so a message that merely contains the same letters
      // doesn't pass.
      EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.key + "\""), std::string::npos) << error.what();
    }
  }
}

TEST(MeasureHistoryReadTest, ADamagedHistoryIsEmptyWithItsReason) {
  const struct {
    const char* stored;
    bool problem;
  } cases[] = {
      {"", false},
      {"[]", false},
      {"{\"id\":\"1\"}", true},
      {"[{\"id\":\"1\"", true},
      {R"([{"id":"1","at":5},{"id":"2","label":7}])", true},
      {R"([{"id":"1","at":5},{"id":3}])", true},
  };
  // One wrongly typed entry empties the whole list, although {"id":"1","at":5} before it is valid.
  // Empty text is a history without entries and reports no problem.
  for (const auto& c : cases) {
    const MeasureHistoryRead read = readMeasureHistory(c.stored);
    EXPECT_TRUE(read.sessions.empty()) << c.stored;
    EXPECT_EQ(read.problem.has_value(), c.problem) << c.stored;
  }
  EXPECT_NE(readMeasureHistory(R"([{"id":"2","label":7}])").problem->find("\"label\""), std::string::npos);
}

TEST(MeasureHistoryReadTest, SortsNewestFirstWithTheUndatedLast) {
  // The entry without "at" reads as time 0 and therefore sorts behind 10.
  const MeasureHistoryRead read = readMeasureHistory(R"([{"id":"old","at":10},{"id":"undated"},{"id":"new","at":20}])");
  ASSERT_EQ(read.sessions.size(), 3u);
  EXPECT_EQ(read.sessions[0].id, "new");
  EXPECT_EQ(read.sessions[1].id, "old");
  EXPECT_EQ(read.sessions[2].id, "undated");
}

TEST(MeasureHistoryReadTest, HistoriesWrittenWithTheOlderTimeKeyKeepTheirTimes) {
  // The first entry has "time" and no "at", and its value must still arrive in timeMs, where it
  // also decides the order: b is 100000 ms newer.
  const MeasureHistoryRead read = readMeasureHistory(
      R"([{"id":"a","name":"Old","time":1700000000000,"data":{}},{"id":"b","name":"New","at":1700000100000}])");
  ASSERT_EQ(read.sessions.size(), 2u);
  EXPECT_EQ(read.sessions[0].id, "b");
  EXPECT_EQ(read.sessions[1].timeMs, 1700000000000);
}

TEST(MeasureHistoryReadTest, TheLimitHoldsOnBothSides) {
  std::vector<MeasureSession> history;
  for (std::size_t i = 0; i < kMeasureHistoryLimit; ++i) {
    // Saves run from oldest to newest, so the front holds the latest id and the back holds "0".
    history = withSessionFirst(history, {.id = std::to_string(i), .timeMs = static_cast<std::int64_t>(i)});
  }
  ASSERT_EQ(history.size(), 40u) << "the 40th save keeps every entry";
  EXPECT_EQ(history.back().id, "0");
  // With 40 entries present, a new id pushes out the one at the back, "0", which leaves "1" last.
  history = withSessionFirst(history, {.id = "40", .timeMs = 40});
  ASSERT_EQ(history.size(), 40u) << "the 41st distinct save drops the oldest";
  EXPECT_EQ(history.front().id, "40");
  EXPECT_EQ(history.back().id, "1");
  EXPECT_EQ(json::parse(writeMeasureHistory(history)).size(), 40u);
}

TEST(MeasureSessionLinesTest, TheCountLeavesOutReferenceLines) {
  const MeasureSession session{.id = "a",
                               .lines = {json{{"role", "reference"}}, json{{"role", "height"}}, json{{"role", "free"}}}};
  // Three lines, one of them a reference, count as 2.
  EXPECT_EQ(measuredLineCount(session), 2);
  EXPECT_EQ(measuredLineCount({.id = "b"}), 0);
}

}  // namespace
}  // namespace orvane::planning
