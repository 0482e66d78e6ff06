/*
 * Checks how a set of rendered frames is named and how two frames are compared. huxtVersionText()
 * picks a version from the response headers, huxtFrameSetName() reduces it to characters fit for a
 * name and adds the size word, and huxtFrameFileName() names a single frame. As the size word is
 * part of the name, sets of different sizes keep separate names.
 */
#include "weather/space_weather/core/huxt_frame_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::weather {
namespace {

TEST(HuxtFrameSetTest, TheSizeWordNamesWidthCountAndStep) { EXPECT_EQ(huxtSizeWord(), "w900_n36_s250"); }

TEST(HuxtFrameSetTest, SetNamesKeepTheLastFortyLettersAndDigitsOfTheVersion) {
  const std::string sixty = "A123456789B123456789C123456789D123456789E123456789F123456789";
  struct Case {
    std::string version;
    std::string name;
  };
  // In the third case the W, 20 and 21 characters make 42 letters and digits. The last forty are
  // kept, so the W and the first "A" fall away. The last case has no ASCII letter or digit, and
  // only the size part remains.
  const Case cases[] = {
      {"\"0123456789abcdef0123456789ABCDEF\"", "0123456789abcdef0123456789ABCDEF_w900_n36_s250"},
      {sixty, sixty.substr(20) + "_w900_n36_s250"},
      // dashes, quotes and slashes do not count towards the forty
      {"W/\"" + sixty.substr(0, 20) + "-" + sixty.substr(20, 21) + "\"", sixty.substr(1, 40) + "_w900_n36_s250"},
      {"Thu, 01 Jan 2027 06:12:00 GMT", "Thu01Jan2027061200GMT_w900_n36_s250"},
      {"len9341", "len9341_w900_n36_s250"},
      {"é\"-\t", "_w900_n36_s250"},
  };
  for (const auto& c : cases) EXPECT_EQ(huxtFrameSetName(c.version, huxtSizeWord()), c.name) << c.version;
}

TEST(HuxtFrameSetTest, TheVersionIsTheEtagElseLastModifiedElseTheLength) {
  using Text = std::optional<std::string>;
  struct Case {
    Text etag;
    Text lastModified;
    std::optional<std::size_t> length;
    Text version;
  };
  // The ETag keeps its quotes here; they go when the set name is made. A length of 0 is still a
  // length and gives "len0", which differs from having no length.
  const Case cases[] = {
      {"\"abc\"", "Thu, 01 Jan 2027 06:12:00 GMT", 10, "\"abc\""},
      {std::nullopt, "Thu, 01 Jan 2027 06:12:00 GMT", 10, "Thu, 01 Jan 2027 06:12:00 GMT"},
      {std::nullopt, std::nullopt, 9341, "len9341"},
      {std::nullopt, std::nullopt, 0, "len0"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      // a blank header names no version
      {"  ", "", std::nullopt, std::nullopt},
      {"", "Fri, 02 Jan 2027 06:00:00 GMT", std::nullopt, "Fri, 02 Jan 2027 06:00:00 GMT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(huxtVersionText(c.etag, c.lastModified, c.length), c.version)
        << c.etag.value_or("-") << " / " << c.lastModified.value_or("-");
  }
}

// Three digits is a minimum: 1000 is written in full and not cut.
TEST(HuxtFrameSetTest, FrameFilesArePaddedToThreeDigits) {
  EXPECT_EQ(huxtFrameFileName(0), "f000.jpg");
  EXPECT_EQ(huxtFrameFileName(7), "f007.jpg");
  EXPECT_EQ(huxtFrameFileName(35), "f035.jpg");
  EXPECT_EQ(huxtFrameFileName(1000), "f1000.jpg");
}

// Equal means the same length and the same bytes at the sampled positions, so a change between two
// samples goes unseen.
TEST(HuxtFrameSetTest, FramesLookEqualComparesLengthsAndSampledBytes) {
  const std::string base(200, 'x');  // step 200 / 64 + 1 = 4: positions 0, 4, 8, ...
  // Gives a copy of base with one byte changed.
  auto with = [&](std::size_t at, char c) {
    std::string s = base;
    s[at] = c;
    return s;
  };
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  // 196 is the last sampled position of 200 bytes, 49 steps of 4. In the last case 63 / 64 + 1 =
  // 1, so all bytes are read and the texts differ from position 1 on.
  const Case cases[] = {
      {base, base, true},
      {base, with(0, 'y'), false},
      {base, with(196, 'y'), false},
      {base, with(5, 'y'), true},  // between two samples: not read
      {base, base + "x", false},
      {"", "", true},
      {"a", "b", false},
      {std::string(63, 'q'), with(0, 'q').substr(0, 63), false},
  };
  for (const auto& c : cases) EXPECT_EQ(framesLookEqual(c.a, c.b), c.equal) << c.a.size() << " " << c.b.size();
}

}  // namespace
}  // namespace orvane::weather
