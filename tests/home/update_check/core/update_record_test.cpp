/*
 * Pins how the JSON reply to an update query becomes a record with a version code, a version and
 * groups of download links, and how that record is labelled for display. Replies that cannot be
 * used raise UpdateRecordError with a kind, while an empty result list is a valid answer without a
 * record.
 */
#include "home/update_check/core/update_record.h"

#include <gtest/gtest.h>

#include "support/deep_json.h"

namespace orvane::home {
namespace {

using Groups = std::vector<std::vector<std::string>>;

TEST(UpdateRecordTest, LinksAreGatheredInFieldOrderWithoutEmptyOrRepeatedGroups) {
  const auto record = readUpdateRecordReply(R"({"results": [{
      "versionCode": 57.9, "version": "2.4.1",
      "cdnUrl": "https://cdn/a.dmg", "downloadUrl": {"url": "https://cdn/a.dmg"},
      "artifactParts": [{"url": "https://p/1"}, "https://p/2", 5, ""],
      "apkParts": [], "apk": "", "artifact": {"url": ""}, "file": "https://f/a.zip"}]})",
                                            "test");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->versionCode, 57) << "a fraction is truncated";
  EXPECT_EQ(record->version, "2.4.1");
  // downloadUrl repeats the cdnUrl link, so its group is dropped. The number 5 and the empty
  // string fall out of artifactParts, whose two remaining links stay together in one group, and
  // the empty apkParts, apk and artifact add no group.
  EXPECT_EQ(record->linkGroups, (Groups{{"https://cdn/a.dmg"}, {"https://p/1", "https://p/2"}, {"https://f/a.zip"}}));
  // The two-link group is left out because neither of its links is the whole file.
  EXPECT_EQ(singleFileLinks(record->linkGroups), (std::vector<std::string>{"https://cdn/a.dmg", "https://f/a.zip"}));
}

TEST(UpdateRecordTest, AnEmptyResultListIsNoRecordAndAMissingVersionIsEmpty) {
  EXPECT_FALSE(readUpdateRecordReply(R"({"results": []})", "test").has_value());
  const auto bare = readUpdateRecordReply(R"({"results": [{"versionCode": 3}]})", "test");
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->version, "");
  EXPECT_TRUE(bare->linkGroups.empty());
}

TEST(UpdateRecordTest, MalformedRepliesFailWithTheirKind) {
  using Kind = UpdateRecordError::Kind;
  const auto record = [](const std::string& fields) { return R"({"results": [{)" + fields + "}]}"; };
  const struct {
    std::string body;
    Kind kind;
  } cases[] = {
      {"<html>", Kind::notJson},
      {"[]", Kind::badShape},
      {R"({"error": "x"})", Kind::badShape},
      {R"({"results": [5]})", Kind::badShape},
      {R"({"results": [{"versionCode": "57"}]})", Kind::badVersionCode},
      {R"({"results": [{"version": "1.0"}]})", Kind::badVersionCode},
      {R"({"results": [{"versionCode": 1e300}]})", Kind::badVersionCode},
      // Numbers beyond a double do not read as JSON; beyond an int64 they read as doubles.
      {record(R"("versionCode": 1e400)"), Kind::notJson},
      {record(R"("versionCode": 3, "version": -1e400)"), Kind::notJson},
      {record(R"("versionCode": 99999999999999999999999)"), Kind::badVersionCode},
      {record(R"("versionCode": 18446744073709551615)"), Kind::badVersionCode},
      {record(R"("versionCode": -9223372036854775809)"), Kind::badVersionCode},
      {record(R"("versionCode": 9000000000000001)"), Kind::badVersionCode},
      // Printed when a link is an object's "url" of another kind.
      {record(R"("versionCode": 3, "cdnUrl": {"url": )" + testing::deeplyNestedJson() + "}"), Kind::notJson},
      {R"({"results": )" + testing::deeplyNestedJson() + "}", Kind::notJson},
  };
  for (const auto& c : cases) {
    // Deeply nested bodies would flood the trace, so it shows the first 80 characters.
    SCOPED_TRACE(c.body.substr(0, 80));
    try {
      readUpdateRecordReply(c.body, "the backend");
      ADD_FAILURE() << "no error";
    } catch (const UpdateRecordError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      // The second argument names the source of the reply and has to appear in the error text.
      EXPECT_NE(std::string(error.what()).find("the backend"), std::string::npos);
    }
  }
  // This is the upper bound: the same code plus one is a badVersionCode in the table above.
  const auto largest = readUpdateRecordReply(record(R"("versionCode": 9000000000000000)"), "the backend");
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->versionCode, 9'000'000'000'000'000);
}

TEST(UpdateRecordTest, VersionLabel) {
  const struct {
    const char* version;
    std::int64_t code;
    const char* label;
  } cases[] = {{"", 57, "57"}, {"2.4.1", 57, "2.4.1+57"}, {"2.4.1+57", 57, "2.4.1+57"}, {"2.4.1+5", 57, "2.4.1+5+57"}};
  // The code is appended unless the version already ends in it: "2.4.1+57" stays as it is, but
  // "2.4.1+5" becomes "2.4.1+5+57" because 5 is not 57. Without a version the label is the bare
  // code.
  for (const auto& c : cases) EXPECT_EQ(updateVersionLabel(c.version, c.code), c.label) << c.version;
}

}  // namespace
}  // namespace orvane::home
