/*
 * Feeds hand-built descriptor bytes to the parser and checks the type, the get/set flag, the
 * current value and the enumeration that come out. The bytes run little-endian: a five-byte head,
 * the default value, the current value, a form flag and the form's own data, joined with
 * operator+. The tests go from the width of a type, to reading one value, to whole descriptors
 * that need both. A descriptor cut short before the end of the current value gives no result; one
 * cut short later only loses its enumeration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera/ptp/core/ptp_prop_desc.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A descriptor head: property code 0x5007, the data type, the get/set flag.
Bytes head(std::uint16_t dataType, std::uint8_t getSet) {
  // The type goes out low byte first, so 0x4004 becomes 04 40.
  return {0x07, 0x50, static_cast<std::uint8_t>(dataType), static_cast<std::uint8_t>(dataType >> 8), getSet};
}

// Takes the left side by value, so that it can be grown and returned while the caller's bytes stay
// as they were.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PtpPropDesc, ValueWidthsFollowTheLowFourBits) {
  const std::vector<std::pair<std::uint16_t, std::optional<std::size_t>>> cases = {
      {0x0000, std::nullopt}, {0x0001, 1}, {0x0002, 1}, {0x0003, 2},  {0x0004, 2},  {0x0005, 4},
      {0x0006, 4},            {0x0007, 8}, {0x0008, 8}, {0x0009, 16}, {0x000A, 16}, {0x000B, std::nullopt},
      {0x000F, std::nullopt}, {0x4004, 2}, {0x4006, 4}, {0xFFFF, std::nullopt},
  };
  for (const auto& [type, width] : cases) EXPECT_EQ(ptpValueWidth(type), width) << type;
}

TEST(PtpPropDesc, ValuesReadByTheirFullType) {
  // Eight bytes of FF show the sign rule at each width: 0x0003 reads -1 where 0x0004 reads 65535.
  // The unsigned 64-bit type also gives -1, as the result is a signed 64-bit number.
  const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  const std::vector<std::pair<std::uint16_t, std::int64_t>> cases = {
      {0x0001, -1},     {0x0002, 0xFF},       {0x0003, -1}, {0x0004, 0xFFFF}, {0x0005, -1},
      {0x0006, 0xFFFFFFFFll}, {0x0007, -1}, {0x0008, -1},   {0x0009, 0},      {0x000A, 0},
      {0x4004, 0},      {0xFFFF, 0},
  };
  for (const auto& [type, value] : cases) EXPECT_EQ(readPtpValue(bytes, 0, type), value) << type;
  // FF at offset 7 is the low byte and 01 at offset 8 the high one, which makes 511.
  EXPECT_EQ(readPtpValue(bytes, 7, 0x0004), 0x01FF) << "little-endian";
  EXPECT_EQ(readPtpValue(bytes, 8, 0x0004), 0) << "too short reads 0";
  EXPECT_EQ(readPtpValue(bytes, 20, 0x0002), 0) << "past the end reads 0";
}

TEST(PtpPropDesc, DescriptorsOfEachFormParse) {
  // u16 values, an enumeration of three.
  const Bytes enumerated = head(0x0004, 1) + Bytes{0x64, 0x00, 0x90, 0x01, 0x02, 0x03, 0x00,
                                                  0x64, 0x00, 0xC8, 0x00, 0x90, 0x01};
  const auto desc = parsePtpPropDesc(enumerated);
  ASSERT_TRUE(desc);
  // The first value, 100, is the default and is not kept; 90 01 is 0x0190, or 400.
  EXPECT_EQ(*desc, (PtpPropDesc{0x0004, 1, 400, {100, 200, 400}}));

  const auto range = parsePtpPropDesc(head(0x0004, 0) + Bytes{0, 0, 5, 0, 0x01, 0, 0, 9, 0, 1, 0});
  ASSERT_TRUE(range);
  EXPECT_EQ(*range, (PtpPropDesc{0x0004, 0, 5, {}})) << "a range form is not kept";

  const auto bare = parsePtpPropDesc(head(0x0002, 1) + Bytes{0x00, 0x07});
  ASSERT_TRUE(bare) << "seven bytes of 1-byte values: nothing after the current value";
  EXPECT_EQ(*bare, (PtpPropDesc{0x0002, 1, 7, {}}));

  const auto signedBytes = parsePtpPropDesc(head(0x0001, 1) + Bytes{0, 0xFF, 2, 2, 0, 0xFF, 0x01});
  ASSERT_TRUE(signedBytes);
  EXPECT_EQ(signedBytes->current, -1);
  EXPECT_EQ(signedBytes->enumeration, (std::vector<std::int64_t>{-1, 1}));

  const auto array = parsePtpPropDesc(head(0x4004, 1) + Bytes{1, 0, 2, 0, 2, 1, 0, 7, 0});
  ASSERT_TRUE(array) << "an array of u16 is sized as 2-byte values";
  // The width of 2 finds the fields, but a value of an array type reads as 0, so both the current
  // 2 and the listed 7 come out as 0.
  EXPECT_EQ(*array, (PtpPropDesc{0x4004, 1, 0, {0}}));
}

TEST(PtpPropDesc, ShortOrUnsizedDescriptorsGiveNoneOrAnEmptyEnumeration) {
  EXPECT_FALSE(parsePtpPropDesc(Bytes{}));
  EXPECT_FALSE(parsePtpPropDesc(head(0x0002, 1) + Bytes{0x00})) << "six bytes";
  EXPECT_FALSE(parsePtpPropDesc(head(0x0004, 1) + Bytes{0, 0, 1})) << "the current value cut short";
  EXPECT_FALSE(parsePtpPropDesc(head(0xFFFF, 1) + Bytes{0, 0, 0, 0})) << "a string type has no width";
  EXPECT_TRUE(parsePtpPropDesc(head(0x0004, 1) + Bytes{0, 0, 1, 0})) << "ends right after the current value";

  const auto overclaimed = parsePtpPropDesc(head(0x0004, 1) + Bytes{0, 0, 1, 0, 2, 3, 0, 1, 0, 2, 0});
  ASSERT_TRUE(overclaimed);
  EXPECT_TRUE(overclaimed->enumeration.empty()) << "three claimed, two held: empty, never partial";
  const auto noCount = parsePtpPropDesc(head(0x0004, 1) + Bytes{0, 0, 1, 0, 2, 3});
  ASSERT_TRUE(noCount);
  EXPECT_TRUE(noCount->enumeration.empty()) << "fewer than three bytes from the form flag";
  const auto emptyList = parsePtpPropDesc(head(0x0004, 1) + Bytes{0, 0, 1, 0, 2, 0, 0});
  ASSERT_TRUE(emptyList);
  EXPECT_TRUE(emptyList->enumeration.empty());
}

}  // namespace
}  // namespace orvane::camera
