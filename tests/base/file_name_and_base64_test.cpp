/*
 * Runs tables of inputs through three text helpers: one takes the stem of a path, one judges
 * whether a text can serve as a single file name, and one pair converts bytes to Base64 and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/base64_text.h"
#include "base/file_stem.h"
#include "base/safe_file_name.h"

namespace orvane::base {
namespace {

TEST(FileStem, LastComponentWithoutItsLastExtension) {
  // Both slash kinds separate components. A dot in first place starts no extension, so ".gpx"
  // stays whole, while " .gpx" has a space before the dot and yields " ".
  const struct {
    const char* path;
    const char* stem;
  } cases[] = {
      {"trip.ruv", "trip"},
      {"/home/a/b.c/trip.v2.ruv", "trip.v2"},
      {"C:\\plans\\trip.ruv", "trip"},
      {"noext", "noext"},
      {".ruv", ".ruv"},
      {"/tmp/.gpx", ".gpx"},
      {"/tmp/ .gpx", " "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fileStemOf(c.path), c.stem) << c.path;
}

TEST(SafeFileName, AcceptsOneUsableNameAndRefusesTheRest) {
  // The names are std::string because one holds a NUL, at which a C string would end.
  const struct {
    std::string name;
    bool safe;
  } cases[] = {
      {"p.jpg", true},
      {".hidden", true},
      {"Gipfel \xC3\xBC.png", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b.jpg", false},
      {"a\\b.jpg", false},
      {"c:d.jpg", false},
      {std::string("nul\0x", 5), false},
      {"tab\tname", false},
      {"del\x7f", false},
      {std::string(180, 'a'), true},
      {std::string(181, 'a'), false},
  };
  for (const auto& row : cases) EXPECT_EQ(isSafeFileName(row.name), row.safe) << row.name;
}

TEST(SafeFileName, CountsUtf16UnitsNotBytes) {
  std::string ninety;  // 90 two-byte characters: 180 bytes, 90 units
  for (int i = 0; i < 90; ++i) ninety += "\xC3\xA9";
  // These are 360 bytes, so a limit of 180 bytes would refuse them.
  EXPECT_TRUE(isSafeFileName(ninety + ninety));  // 180 units
  std::string astral;  // characters beyond the BMP count two units each
  // Only 91 characters, so counting characters instead of units would accept them.
  for (int i = 0; i < 91; ++i) astral += "\xF0\x9F\x8C\x84";
  EXPECT_FALSE(isSafeFileName(astral));  // 182 units
}

TEST(Base64, EncodesAndDecodesWithPadding) {
  // The last row reaches '/' and '+', the two symbols in which the URL-safe alphabet differs.
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
               {std::string("\xFF\xD8\x00\xFB", 4), "/9gA+w=="}};
  for (const auto& row : cases) {
    EXPECT_EQ(encodeBase64(row.bytes), row.text);
    EXPECT_EQ(decodeBase64(row.text), row.bytes) << row.text;
  }
}

TEST(Base64, RefusesTextThatIsNotStandardBase64) {
  // Missing or short padding, text after padding, a line break and URL-safe symbols are each
  // refused, not repaired.
  for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "Zm_v", "=Zm9"}) {
    EXPECT_FALSE(decodeBase64(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace orvane::base
