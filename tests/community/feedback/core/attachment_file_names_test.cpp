/*
 * Checks two string functions for attachment names with literal inputs: one picks a MIME type from
 * a given type or else from the name's ending, the other swaps or appends a .jpg ending.
 */
#include "community/feedback/core/attachment_file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::community {
namespace {

// An empty given type counts as none, so the last row still reads the ending and expects
// image/png. The ending includes its dot: ".png" matches although nothing stands before it, while
// "png" falls to application/octet-stream, as does an unlisted ending.
TEST(AttachmentFileNames, EveryEndingHasItsTypeAndAGivenTypeWins) {
  struct Case {
    const char* name;
    std::optional<std::string> given;
    const char* type;
  };
  const std::vector<Case> cases = {
      {"a.png", std::nullopt, "image/png"},
      {"a.gif", std::nullopt, "image/gif"},
      {"a.webp", std::nullopt, "image/webp"},
      {"a.heic", std::nullopt, "image/heic"},
      {"a.jpg", std::nullopt, "image/jpeg"},
      {"a.jpeg", std::nullopt, "image/jpeg"},
      {"a.pdf", std::nullopt, "application/pdf"},
      {"a.json", std::nullopt, "application/json"},
      {"a.txt", std::nullopt, "text/plain"},
      {"a.log", std::nullopt, "text/plain"},
      {"a.zip", std::nullopt, "application/zip"},
      // The name is lower-cased before it is compared.
      {"Photo.PNG", std::nullopt, "image/png"},
      {"scan.jpeg", std::nullopt, "image/jpeg"},
      {"x", std::nullopt, "application/octet-stream"},
      {"notes.md", std::nullopt, "application/octet-stream"},
      {".png", std::nullopt, "image/png"},
      {"png", std::nullopt, "application/octet-stream"},
      {"photo.png", std::string("image/heic"), "image/heic"},
      {"photo.png", std::string(), "image/png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(feedbackMimeType(c.name, c.given), c.type);
  }
}

// A dot at index 0 is no place to cut, so ".hidden" stays whole and gains the ending. In "a." the
// dot is at index 1, which leaves "a".
TEST(AttachmentFileNames, TheJpgNameCutsAtTheLastDotAfterTheFirstCharacter) {
  EXPECT_EQ(withJpgExtension("IMG_0001.heic"), "IMG_0001.jpg");
  EXPECT_EQ(withJpgExtension("a.b.png"), "a.b.jpg");
  EXPECT_EQ(withJpgExtension("scan"), "scan.jpg");
  EXPECT_EQ(withJpgExtension(".hidden"), ".hidden.jpg");
  EXPECT_EQ(withJpgExtension("a."), "a.jpg");
  EXPECT_EQ(withJpgExtension(""), ".jpg");
}

}  // namespace
}  // namespace orvane::community
