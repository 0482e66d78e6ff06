/*
 * Checks two gatekeepers for model data: the one that turns a JSON list of rows into a map by
 * object id, and the one that decodes cache key text into bytes. Bad rows are reported by an
 * exception with a fixed message, bad keys by an empty result. The row cases go through a helper
 * that turns either outcome into a string.
 */
#include "viewfinder/scene/core/model_rows.h"

#include <gtest/gtest.h>

#include "viewfinder/scene/core/model_cache_key_text.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;

// Gives "passed" when nothing is thrown. An exception of another type is not caught here and fails
// the test.
std::string failure(const json& rows, const std::optional<std::set<std::string>>& ids, bool modelRequired) {
  try {
    checkModelRows(rows, ids, modelRequired);
  } catch (const ModelRowsFormatError& error) {
    return error.what();
  }
  return "passed";
}

TEST(ModelRowsTest, RowsAreKeyedByObjectIdAndALaterRowWins) {
  // An empty list is valid even when every row must have a model.
  EXPECT_TRUE(checkModelRows(json::array(), std::nullopt, true).empty());
  const auto rows = checkModelRows(
      json::array({{{"objectId", "a"}, {"model", "v1"}}, {{"objectId", "b"}}, {{"objectId", "a"}, {"model", "v2"}}}),
      std::nullopt, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at("a")["model"], "v2");
  EXPECT_EQ(rows.at("b"), (json{{"objectId", "b"}}));
}

TEST(ModelRowsTest, EachFaultHasItsMessage) {
  const std::set<std::string> ab{"a", "b"};
  struct Case {
    json rows;
    std::optional<std::set<std::string>> ids;
    bool modelRequired;
    const char* result;
  };
  // Without an id set any non-empty id will do, while an empty set accepts none. One bad row fails
  // the whole list, even after a good one.
  const Case cases[] = {
      {json::object(), std::nullopt, false, "Missing models list."},
      {json(), std::nullopt, false, "Missing models list."},
      {json::array({1}), std::nullopt, false, "Invalid model row."},
      {json::array({{{"objectId", "a"}}, "b"}), std::nullopt, false, "Invalid model row."},
      {json::array({{{"objectId", 42}}}), std::nullopt, false, "Invalid model row fields."},
      {json::array({{{"objectId", ""}}}), std::nullopt, false, "Invalid model row fields."},
      {json::array({{{"name", "a"}}}), std::nullopt, false, "Invalid model row fields."},
      {json::array({{{"objectId", "c"}}}), ab, false, "Invalid model row fields."},
      {json::array({{{"objectId", "a"}}, {{"objectId", "b"}}}), ab, false, "passed"},
      {json::array({{{"objectId", "a"}}}), ab, true, "Invalid model row fields."},
      {json::array({{{"objectId", "a"}, {"model", 7}}}), ab, true, "Invalid model row fields."},
      {json::array({{{"objectId", "a"}, {"model", ""}}}), ab, true, "passed"},
      {json::array({{{"objectId", "a"}}}), std::set<std::string>{}, false, "Invalid model row fields."},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.rows, c.ids, c.modelRequired), c.result) << c.rows.dump();
}

TEST(ModelCacheKeyTextTest, OnlyUrlSafeBase64OfThirtyTwoBytesIsAKey) {
  // 32 bytes 0xfb..: standard Base64 would hold "+" and "/".
  const std::string bytes(32, static_cast<char>(0xfb));
  // 32 bytes are 256 bits, which take 43 characters of 6 bits each, plus one "=" to fill the last
  // group of four.
  const std::string padded = "-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s=";
  EXPECT_EQ(modelCacheKeyBytes(padded), bytes);
  EXPECT_EQ(modelCacheKeyBytes(padded.substr(0, 43)), bytes) << "padding may be left off";
  // The same bytes, with the first two characters taken from the standard alphabet.
  EXPECT_FALSE(modelCacheKeyBytes("+/v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s="));
  EXPECT_FALSE(modelCacheKeyBytes(std::string(43, 'A').substr(0, 42))) << "31 bytes";
  // Every character is valid here; only the decoded length, 48 × 6 / 8 = 36, is wrong.
  EXPECT_FALSE(modelCacheKeyBytes(std::string(48, 'A'))) << "36 bytes";
  EXPECT_FALSE(modelCacheKeyBytes(""));
  EXPECT_FALSE(modelCacheKeyBytes("not base64 at all!!"));
}

}  // namespace
}  // namespace orvane::viewfinder
