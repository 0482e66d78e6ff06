#include "home/update_check/core/update_record.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(record->linkGroups, (Groups{{"https://cdn/a.dmg"}, {"https://p/1", "https://p/2"}, {"https://f/a.zip"}}));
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
  const struct {
    const char* body;
    Kind kind;
  } cases[] = {
      {"<html>", Kind::notJson},
      {"[]", Kind::badShape},
      {R"({"error": "x"})", Kind::badShape},
      {R"({"results": [5]})", Kind::badShape},
      {R"({"results": [{"versionCode": "57"}]})", Kind::badVersionCode},
      {R"({"results": [{"version": "1.0"}]})", Kind::badVersionCode},
      {R"({"results": [{"versionCode": 1e300}]})", Kind::badVersionCode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    try {
      readUpdateRecordReply(c.body, "the backend");
      ADD_FAILURE() << "no error";
    } catch (const UpdateRecordError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_NE(std::string(error.what()).find("the backend"), std::string::npos);
    }
  }
}

TEST(UpdateRecordTest, VersionLabel) {
  const struct {
    const char* version;
    std::int64_t code;
    const char* label;
  } cases[] = {{"", 57, "57"}, {"2.4.1", 57, "2.4.1+57"}, {"2.4.1+57", 57, "2.4.1+57"}, {"2.4.1+5", 57, "2.4.1+5+57"}};
  for (const auto& c : cases) EXPECT_EQ(updateVersionLabel(c.version, c.code), c.label) << c.version;
}

}  // namespace
}  // namespace orvane::home
