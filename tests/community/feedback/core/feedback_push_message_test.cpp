/*
 * Checks how a push payload in JSON becomes a FeedbackPushMessage and when it is refused. Two
 * readers are held to the same rules: parseFeedbackPushMessage throws an error that names the
 * field, and readFeedbackPushMessage answers with an empty optional. Many cases start from one
 * valid reply map and change a single field, so a refusal can be put down to that change. Parsed
 * messages then feed the key and the tap acknowledgement, and the last test covers the hex
 * helpers.
 */
#include "community/feedback/core/feedback_push_message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "community/feedback/core/lower_hex.h"

namespace orvane::community {
namespace {

using nlohmann::json;

// A release id must be 32 lower-case hex digits like this one; dropping its first digit later
// gives the 31-digit counterexample.
const std::string kRelease = "0123456789abcdef0123456789abcdef";

// Builds a new valid map on each call, so a test can edit its own without affecting another.
json replyMap() { return {{"type", "feedback_reply"}, {"ideaId", "Idea42"}, {"messageId", "m1"}, {"ownerId", "u1"}}; }

TEST(FeedbackPushMessage, EachTypeReadsItsOwnTargetField) {
  struct Row {
    const char* type;
    const char* targetField;
    std::string target;
    bool keepsModel;
  };
  const Row rows[] = {
      {"feedback_reply", "ideaId", "Idea42", false},
      {"model_approved", "markerId", "Marker7", true},
      {"model_review_result", "markerId", "Marker7", true},
      {"app_update", "releaseId", kRelease, false},
  };
  for (const Row& row : rows) {
    // The model id is present for all four types, so an empty modelId in the result proves that
    // the reader dropped it.
    const json map = {{"type", row.type},  {row.targetField, row.target}, {"messageId", "m1"},
                      {"ownerId", "u1"},   {"modelId", "Model9"}};
    const FeedbackPushMessage message = parseFeedbackPushMessage(map);
    EXPECT_EQ(message.type, row.type);
    EXPECT_EQ(message.targetId, row.target) << row.type;
    EXPECT_EQ(message.messageId, "m1");
    EXPECT_EQ(message.ownerId, "u1");
    EXPECT_EQ(message.modelId, row.keepsModel ? std::optional<std::string>("Model9") : std::nullopt) << row.type;
    EXPECT_EQ(isModelMessage(message), row.keepsModel) << row.type;
    EXPECT_EQ(isAppUpdateMessage(message), std::string(row.type) == "app_update") << row.type;
    // Another type's target field does not stand in for its own.
    json wrongField = map;
    wrongField.erase(row.targetField);
    // Picks a field that is not the row's own: markerId for feedback_reply, ideaId for the other
    // three.
    wrongField[std::string(row.targetField) == "ideaId" ? "markerId" : "ideaId"] = "Other1";
    EXPECT_FALSE(readFeedbackPushMessage(wrongField)) << row.type;
  }
}

TEST(FeedbackPushMessage, BadMapsAreRefusedWithTheFieldNamed) {
  const auto with = [](const char* key, json value) {
    json map = replyMap();
    map[key] = std::move(value);
    return map;
  };
  const auto without = [](const char* key) {
    json map = replyMap();
    map.erase(key);
    return map;
  };
  json approvedWithoutModel = replyMap();
  approvedWithoutModel.erase("ideaId");
  approvedWithoutModel["type"] = "model_approved";
  approvedWithoutModel["markerId"] = "Marker7";
  // Starts from the map without a model id and adds a malformed one, so the refusal comes from its
  // form and not its absence.
  json modelWithHyphen = approvedWithoutModel;
  modelWithHyphen["modelId"] = "model-9";
  json upperRelease = {{"type", "app_update"}, {"releaseId", "0123456789ABCDEF0123456789abcdef"},
                       {"messageId", "m"},     {"ownerId", "o"}};
  json shortRelease = upperRelease;
  // Replaces the whole upper-case id of the copied map, which leaves the length as the only fault.
  shortRelease["releaseId"] = kRelease.substr(1);
  const struct {
    json value;
    std::string named;
  } rows[] = {
      {json::array({replyMap()}), "not a map"},
      {"feedback_reply", "not a map"},
      {without("type"), "no type"},
      {with("type", 3), "no type"},
      {with("type", "Feedback_Reply"), "unknown type"},
      {without("ideaId"), "\"ideaId\" is missing"},
      {with("ideaId", 42), "\"ideaId\" is not a text"},
      {with("ideaId", std::string(33, 'a')), "\"ideaId\" is not 1 to 32"},
      {with("ideaId", "idea_42"), "\"ideaId\" is not 1 to 32"},
      {with("ideaId", ""), "\"ideaId\" is not 1 to 32"},
      {with("ideaId", "idée"), "\"ideaId\" is not 1 to 32"},
      {with("messageId", std::string(129, 'm')), "\"messageId\" is not 1 to 128"},
      {with("messageId", ""), "\"messageId\" is not 1 to 128"},
      {with("messageId", 128), "\"messageId\" is not a text"},
      {without("ownerId"), "\"ownerId\" is missing"},
      {with("ownerId", std::string(129, 'o')), "\"ownerId\" is not 1 to 128"},
      {approvedWithoutModel, "\"modelId\" is missing"},
      {modelWithHyphen, "\"modelId\" is not 1 to 32"},
      {upperRelease, "\"releaseId\" is not 32 lower-case"},
      {shortRelease, "\"releaseId\" is not 32 lower-case"},
  };
  for (const auto& row : rows) {
    // Only FeedbackPushMessageError is caught; an error of another type, such as one from the JSON
    // library, would fail the test.
    try {
      parseFeedbackPushMessage(row.value);
      ADD_FAILURE() << "read " << row.value.dump();
    } catch (const FeedbackPushMessageError& error) {
      EXPECT_NE(std::string(error.what()).find(row.named), std::string::npos) << error.what();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // check.
      EXPECT_EQ(std::string(error.what()).rfind("Feedback push message: ", 0), 0u) << error.what();
    }
    EXPECT_FALSE(readFeedbackPushMessage(row.value)) << row.value.dump();
  }
}

// Tries both ends of each range: 1 and 128 characters for messageId and ownerId, 1 and 32 for
// ideaId. The table of bad maps holds the values just outside, 0, 129 and 33.
TEST(FeedbackPushMessage, LimitsAreInclusive) {
  json map = replyMap();
  map["messageId"] = std::string(128, 'm');
  map["ownerId"] = std::string(128, 'o');
  map["ideaId"] = std::string(32, 'Z');
  EXPECT_TRUE(readFeedbackPushMessage(map));
  map["messageId"] = "m";
  map["ownerId"] = "o";
  map["ideaId"] = "Z";
  EXPECT_TRUE(readFeedbackPushMessage(map));
}

// The std::string fill constructor repeats a single char, so a character of several bytes needs
// this loop.
std::string repeated(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(FeedbackPushMessage, IdLengthsCountCharactersNotBytes) {
  // "é" is 2 bytes of UTF-8, "日" 3, "😀" 4 (and 2 UTF-16 units).
  struct Case {
    const char* what;
    std::string id;
    bool accepted;
  };
  // 128 emoji take 512 bytes and 256 UTF-16 units and are still accepted, so neither of those can
  // be the unit counted. Likewise 127 ASCII letters and one "é" are 129 bytes but 128 characters.
  const Case cases[] = {
      {"128 ASCII", std::string(128, 'a'), true},
      {"129 ASCII", std::string(129, 'a'), false},
      {"128 two-byte", repeated("\u00e9", 128), true},
      {"129 two-byte", repeated("\u00e9", 129), false},
      {"128 three-byte", repeated("\u65e5", 128), true},
      {"129 three-byte", repeated("\u65e5", 129), false},
      {"128 four-byte", repeated("\U0001F600", 128), true},
      {"129 four-byte", repeated("\U0001F600", 129), false},
      {"127 ASCII and one two-byte", std::string(127, 'a') + "\u00e9", true},
      {"128 ASCII and one two-byte", std::string(128, 'a') + "\u00e9", false},
      {"one two-byte", "\u00e9", true},
  };
  for (const char* field : {"messageId", "ownerId"}) {
    for (const Case& c : cases) {
      json map = replyMap();
      map[field] = c.id;
      const std::optional<FeedbackPushMessage> message = readFeedbackPushMessage(map);
      EXPECT_EQ(message.has_value(), c.accepted) << field << ": " << c.what;
      // The accepted id has to come back unchanged, neither shortened nor re-encoded.
      if (message) EXPECT_EQ(std::string(field) == "ownerId" ? message->ownerId : message->messageId, c.id) << c.what;
    }
  }
}

// The hyphen that gets a model_approved map refused does no harm in a reply, and neither does a
// number in an app_update. A stray modelId must not cost the user such a message.
TEST(FeedbackPushMessage, ModelIdOfAReplyIsNeitherCheckedNorKept) {
  json map = replyMap();
  map["modelId"] = "model-9";
  const auto message = readFeedbackPushMessage(map);
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->modelId);
  json update = {{"type", "app_update"}, {"releaseId", kRelease}, {"messageId", "m"}, {"ownerId", "o"}};
  update["modelId"] = 7;
  EXPECT_FALSE(parseFeedbackPushMessage(update).modelId);
}

TEST(FeedbackPushMessage, KeyJoinsTypeOwnerTargetAndMessageInOrder) {
  const FeedbackPushMessage a = parseFeedbackPushMessage(replyMap());
  EXPECT_EQ(pushMessageKey(a), "feedback_reply:u1:Idea42:m1");
  // Differs from the first map in the message id alone, so two replies to one post get separate
  // keys.
  json other = replyMap();
  other["messageId"] = "m2";
  EXPECT_NE(pushMessageKey(a), pushMessageKey(parseFeedbackPushMessage(other)));
  EXPECT_EQ(pushTapAcknowledgement(a),
            (json{{"targetId", "Idea42"}, {"type", "feedback_reply"}, {"ownerId", "u1"}, {"messageId", "m1"}}));
}

TEST(LowerHex, BytesAndTheSixtyFourDigitCheck) {
  // Each byte takes two digits, with a leading zero where needed: 0, 15 and 255 give 00, 0f and
  // ff. Without the padding, different byte lists could give the same text.
  EXPECT_EQ(bytesToHex({0, 15, 255}), "000fff");
  EXPECT_EQ(byteToHex(10), "0a");
  EXPECT_EQ(bytesToHex({}), "");
  EXPECT_TRUE(isLowerHex64(std::string(64, 'a')));
  EXPECT_FALSE(isLowerHex64(std::string(64, 'A')));
  EXPECT_FALSE(isLowerHex64(std::string(63, 'a')));
  EXPECT_FALSE(isLowerHex64(std::string(65, '0')));
  EXPECT_FALSE(isLowerHex64(std::string(63, 'a') + "g"));
}

}  // namespace
}  // namespace orvane::community
