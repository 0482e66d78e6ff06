#include "user_data/plans/core/embedded_file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::user_data {
namespace {

using nlohmann::json;

TEST(EmbeddedFileText, WritesPrefixNameColonAndBase64) {
  EXPECT_EQ(embeddedFileText("p.jpg", "foo"), "EMBED:p.jpg:Zm9v");
  EXPECT_EQ(parseEmbeddedPhoto("EMBED:p.jpg:Zm9v"), (EmbeddedPhoto{"p.jpg", "foo"}));
}

TEST(EmbeddedFileText, ReadsPhotosAndNamesEveryFault) {
  const struct {
    const char* text;
    std::optional<EmbeddedPhoto> photo;
    const char* error;
  } cases[] = {
      {"p.jpg", std::nullopt, nullptr},
      {"SERVER:abc", std::nullopt, nullptr},
      {"EMBED::p.jpg:Zm9v", EmbeddedPhoto{"p.jpg", "foo"}, nullptr},  // the older prefix
      {"EMBED:p.jpg:", EmbeddedPhoto{"p.jpg", ""}, nullptr},          // only the name
      {"EMBED:p.jpg", std::nullopt, "Malformed embedded marker photo"},
      {"EMBED::Zm9v", std::nullopt, "Malformed embedded marker photo"},
      {"EMBED:a/b.jpg:Zm9v", std::nullopt, "Unsafe embedded marker photo filename"},
      {"EMBED:..:Zm9v", std::nullopt, "Unsafe embedded marker photo filename"},
      {"EMBED:p.jpg:Zm9", std::nullopt, "Malformed embedded marker photo data"},
      {"EMBED:p.jpg:Zm9v:more", std::nullopt, "Malformed embedded marker photo data"},
  };
  for (const auto& row : cases) {
    if (row.error) {
      try {
        parseEmbeddedPhoto(row.text);
        ADD_FAILURE() << row.text << " was read";
      } catch (const EmbeddedFileFormatError& error) {
        EXPECT_STREQ(error.what(), row.error) << row.text;
      }
    } else {
      EXPECT_EQ(parseEmbeddedPhoto(row.text), row.photo) << row.text;
    }
  }
}

TEST(EmbeddedFileText, KeepsTheNameOfAnUnreadableEntryOnlyWhenSafe) {
  EXPECT_EQ(embeddedEntryName("EMBED:p.jpg:%%%"), "p.jpg");
  EXPECT_EQ(embeddedEntryName("EMBED:p.jpg"), "p.jpg");
  EXPECT_EQ(embeddedEntryName("EMBED:a/b.jpg:Zm9v"), std::nullopt);
  EXPECT_EQ(embeddedEntryName("EMBED::"), std::nullopt);
  EXPECT_EQ(embeddedEntryName("p.jpg"), std::nullopt);
}

TEST(EmbeddedFileText, ReadsTexturesAndNamesEveryFault) {
  EXPECT_EQ(parseEmbeddedTexture("EMBED:t.png:Zm9v"), (EmbeddedTexture{"t.png", "foo"}));
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"t.png:Zm9v", "Malformed embedded model texture"},
      {"EMBED:t.png", "Malformed embedded model texture"},
      {"EMBED::Zm9v", "Malformed embedded model texture"},
      {"EMBED:t.png:", "Malformed embedded model texture"},
      {"EMBED:..:Zm9v", "Unsafe embedded model texture filename"},
      {"EMBED:t.png:Zm9v=", "Malformed embedded model texture data"},
  };
  for (const auto& row : cases) {
    try {
      parseEmbeddedTexture(row.text);
      ADD_FAILURE() << row.text << " was read";
    } catch (const EmbeddedFileFormatError& error) {
      EXPECT_STREQ(error.what(), row.error) << row.text;
    }
  }
}

TEST(EmbeddedFileText, TellsRemoteReferencesFromLocalNames) {
  EXPECT_TRUE(isRemotePictureReference("SERVER:abc.jpg"));
  EXPECT_TRUE(isRemotePictureReference("https://example.org/a.jpg"));
  EXPECT_TRUE(isRemotePictureReference("content://media/1"));
  EXPECT_FALSE(isRemotePictureReference("file:///tmp/a.jpg"));
  EXPECT_FALSE(isRemotePictureReference("FILE:///tmp/a.jpg"));
  EXPECT_FALSE(isRemotePictureReference("a.jpg"));
  EXPECT_FALSE(isRemotePictureReference("1x:a.jpg"));
}

TEST(EmbeddedFileText, ReadsPictureListsAndLineTexts) {
  using List = std::vector<std::string>;
  EXPECT_EQ(pictureReferences(json("a.jpg\r\nSERVER:b\n\nEMBED:c.jpg:")), (List{"a.jpg", "SERVER:b", "EMBED:c.jpg:"}));
  EXPECT_EQ(pictureReferences(json::array({"a.jpg", "", nullptr, 7})), (List{"a.jpg", "7"}));
  EXPECT_EQ(pictureReferences(json(3)), List{});
  EXPECT_EQ(pictureReferences(json(" a.jpg ")), List{" a.jpg "});  // lines are not trimmed
}

}  // namespace
}  // namespace orvane::user_data
