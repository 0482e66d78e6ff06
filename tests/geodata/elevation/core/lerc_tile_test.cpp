/*
 * Runs decodeLerc1 on LERC1 blobs and checks the raster, the validity mask and the fault messages.
 * Sound blobs come from encodeLercFixture; the fault tests then overwrite single fields at fixed
 * byte offsets, so they depend on the layout the fixture writes. For a 4 x 4 raster in one block
 * without a mask, the mask header starts at 34, the height header at 50 and the block at 66.
 * Faults arrive as LercFormatError, which decodeError turns into text to compare.
 */
#include "geodata/elevation/core/lerc_tile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "support/elevation_fixtures.h"

namespace orvane::geodata {
namespace {

using testing::Lerc1BlockForm;
using testing::Lerc1FixtureOptions;

// A view, not a copy: the string must stay alive until the decoder returns.
std::span<const std::byte> bytesOf(const std::string& text) { return std::as_bytes(std::span(text.data(), text.size())); }

std::vector<float> ramp(int width, int height) {
  std::vector<float> values(std::size_t(width) * height);
  // Steps of 0.5 from 100 to 588 are exact in a float, so decoded values can be compared with ==.
  // The period 977 is no multiple of the width 257, so neighbouring rows differ and a misplaced
  // row shows.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = 100.0f + static_cast<float>(i % 977) * 0.5f;
  return values;
}

// T sets how many bytes are overwritten, so callers spell out the type, as in std::uint32_t{0}.
// memcpy is used because fields may lie at unaligned offsets such as 46; the blob must already
// reach past the field.
template <typename T>
void poke(std::string& blob, std::size_t at, T value) {
  std::memcpy(blob.data() + at, &value, sizeof value);
}

std::string decodeError(const std::string& blob) {
  try {
    decodeLerc1(bytesOf(blob));
  } catch (const LercFormatError& error) {
    return error.what();
  }
  // A blob that decodes without a fault yields this word, so a missing exception fails the text
  // comparison instead of passing unnoticed.
  return "decoded";
}

TEST(Lerc1, EveryBlockFormDecodesTheRaster) {
  // 257 wide with 4 blocks across: blocks of 64 columns and a last one 1 wide.
  const std::vector<float> values = ramp(257, 257);
  for (const Lerc1BlockForm form : {Lerc1BlockForm::raw, Lerc1BlockForm::stuffed}) {
    const LercImage image = decodeLerc1(bytesOf(testing::encodeLercFixture(257, 257, values, {}, {.form = form})));
    EXPECT_EQ(image.width, 257);
    EXPECT_EQ(image.height, 257);
    EXPECT_TRUE(image.mask.empty());
    EXPECT_EQ(image.values, values) << static_cast<int>(form);
  }
  // A step of 2 m: every stuffed value lies within the 1 m maximum error.
  const LercImage coarse =
      decodeLerc1(bytesOf(testing::encodeLercFixture(257, 257, values, {}, {.maxError = 1.0, .blocksDown = 3})));
  // ASSERT stops at the first pixel out of range; EXPECT could report up to 66,049 of them.
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_NEAR(coarse.values[i], values[i], 1.0) << i;

  // A zero block stores no heights, so the ramp passed in is lost and all 15 pixels read 0. A
  // constant block keeps one height, here the ramp's first, 100.
  const LercImage zero = decodeLerc1(bytesOf(testing::encodeLercFixture(5, 3, ramp(5, 3), {}, {.form = Lerc1BlockForm::zero, .blocksDown = 1, .blocksAcross = 1})));
  EXPECT_EQ(zero.values, std::vector<float>(15, 0.0f));
  const LercImage constant = decodeLerc1(bytesOf(testing::encodeLercFixture(5, 3, ramp(5, 3), {}, {.form = Lerc1BlockForm::constant, .blocksDown = 1, .blocksAcross = 1})));
  EXPECT_EQ(constant.values, std::vector<float>(15, 100.0f));
}

TEST(Lerc1, TheMaskMarksInvalidPixelsWithNoData) {
  const std::vector<float> values = ramp(257, 257);
  std::vector<unsigned char> mask(values.size(), 1);
  mask[0] = 0;
  // Row 1, column 43 (257 + 43), an invalid pixel away from the raster's corners.
  mask[300] = 0;
  mask.back() = 0;
  const LercImage image = decodeLerc1(bytesOf(testing::encodeLercFixture(257, 257, values, mask)));
  ASSERT_EQ(image.mask.size(), values.size());
  EXPECT_EQ(image.mask, std::vector<std::uint8_t>(mask.begin(), mask.end()));
  EXPECT_EQ(image.values[0], kLercNoData);
  EXPECT_EQ(image.values[300], kLercNoData);
  EXPECT_EQ(image.values[1], values[1]);
  EXPECT_EQ(image.values[image.values.size() - 2], values[values.size() - 2]);
  EXPECT_EQ(kLercNoData, static_cast<float>(-3.4028e38));
}

TEST(Lerc1, AnEmptyMaskHeaderMeansAllInvalidOnlyWithMaximumZero) {
  std::string blob = testing::encodeLercFixture(4, 4, ramp(4, 4), {}, {.blocksDown = 1, .blocksAcross = 1});
  // Mask header at 34: blocks down 0, across 0, byte count 0, maximum 1.0.
  EXPECT_TRUE(decodeLerc1(bytesOf(blob)).mask.empty());
  poke(blob, 46, 0.0f);
  // Every pixel is invalid now: the stuffed block's count (16) no longer
  // matches its 0 valid pixels.
  EXPECT_EQ(decodeError(blob), "LERC1: block and mask do not match");
  // A zero block carries no valid-pixel count to contradict the empty mask, so the same change of
  // the maximum now decodes, with all 16 pixels invalid.
  const std::string zeroBlocks = testing::encodeLercFixture(4, 4, ramp(4, 4), {}, {.form = Lerc1BlockForm::zero, .blocksDown = 1, .blocksAcross = 1});
  std::string invalid = zeroBlocks;
  poke(invalid, 46, 0.0f);
  const LercImage image = decodeLerc1(bytesOf(invalid));
  EXPECT_EQ(image.mask, std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(image.values, std::vector<float>(16, kLercNoData));
}

// One 2 x 2 raster, one block, offset 10, step 2 (maximum error 1), Zmax 13:
// the limit is ceil((13 - 10) / 2) = 2, so integers 0 and 1 give 10 and 12,
// and 2 or 3 give exactly 13.
std::string handStuffed(std::uint8_t stuffingByte, std::string data) {
  // The heights serve only to put the maximum 13 in the header; the zero block itself is a single
  // byte, which is replaced below.
  std::string blob = testing::encodeLercFixture(2, 2, {10, 12, 13, 13}, {}, {.form = Lerc1BlockForm::zero, .maxError = 1.0, .blocksDown = 1, .blocksAcross = 1});
  blob.pop_back();  // the zero block's head byte
  // The low bits of the head select the encoding, 1 for stuffed, and the top two bits the offset
  // type, 0 for a 4-byte float.
  blob.push_back(1);
  // The explicit length is needed because the text starts with zero bytes, which would otherwise
  // end it at once.
  blob += std::string("\0\0\x20\x41", 4);  // offset 10.0f
  blob.push_back(static_cast<char>(stuffingByte));
  blob += std::string("\x04", 1);  // count 4 as an unsigned 8-bit value (count type 2)
  return blob + data;
}

TEST(Lerc1, StuffedIntegersAtOrAboveTheLimitGiveZmax) {
  // 2 bits each, most significant first: 00 01 10 11 = 0x1b, one byte; a
  // lone last word keeps that byte at its top.
  const LercImage image = decodeLerc1(bytesOf(handStuffed(2 | (2 << 6), "\x1b")));
  // Integer 2 would give 10 + 2 x 2 = 14 and 3 would give 16; both reach the limit 2 and are held
  // to 13.
  EXPECT_EQ(image.values, (std::vector<float>{10, 12, 13, 13}));
  // Bits 0: the offset everywhere, and no data bytes read.
  const LercImage flat = decodeLerc1(bytesOf(handStuffed(0 | (2 << 6), "")));
  EXPECT_EQ(flat.values, (std::vector<float>(4, 10)));
}

TEST(Lerc1, FormatFaultsGiveTheirMessages) {
  const std::string good = testing::encodeLercFixture(4, 4, ramp(4, 4), {}, {.blocksDown = 1, .blocksAcross = 1});
  // Patches a fresh copy each time, so every blob made this way has just one fault.
  const auto with = [&](std::size_t at, auto value) {
    std::string blob = good;
    poke(blob, at, value);
    return blob;
  };
  std::string badEncoding = good;
  badEncoding[66] = 4;
  std::string badOffsetType = good;
  // Encoding 1 stays valid and only the offset type, 3, is wrong, so the fault cannot be taken for
  // a bad encoding.
  badOffsetType[66] = static_cast<char>(1 | (3 << 6));
  std::string badCountType = good;
  // Byte 71 follows the head at 66 and the 4-byte offset; its top two bits are the count type, and
  // the count itself starts at 72.
  badCountType[71] = static_cast<char>(badCountType[71] | (3 << 6));
  const struct {
    std::string blob;
    std::string message;
  } cases[] = {
      {"", "LERC1: unexpected end of data"},
      {good.substr(0, good.size() - 1), "LERC1: unexpected end of data"},
      {"CntZImage" + good.substr(9 + 1), "LERC1: bad identifier \"CntZImage\""},
      {"  Lerc2 " + good.substr(8), "LERC1: bad identifier \"Lerc2 e\""},
      {with(22, std::uint32_t{0}), "LERC1: implausible size 0×4"},
      {with(22, std::uint32_t{16777217}), "LERC1: implausible size 16777217×4"},
      {with(50, std::uint32_t{0}), "LERC1: zero block count"},
      {badEncoding, "LERC1: invalid block encoding 4"},
      {badOffsetType, "LERC1: invalid block offset type"},
      {badCountType, "LERC1: invalid valid-pixel count"},
      {with(72, std::uint32_t{15}), "LERC1: block and mask do not match"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeError(c.blob), c.message) << c.message;
}

TEST(Lerc1, MaskCodeFaults) {
  std::vector<unsigned char> mask(16, 1);
  mask[3] = 0;
  const std::string good = testing::encodeLercFixture(4, 4, ramp(4, 4), mask, {.blocksDown = 1, .blocksAcross = 1});
  // This and the next check confirm the fixture's layout before the offsets below are relied on.
  ASSERT_EQ(decodeLerc1(bytesOf(good)).mask[3], 0);
  // The code at 50: count 2, the two mask bytes, then -32768.
  ASSERT_EQ(good.substr(50, 2), std::string("\x02\x00", 2));
  std::string overrun = good;
  // 16 pixels need 2 mask bytes, so a literal run of 3 would write one past the end.
  poke(overrun, 50, std::int16_t{3});
  EXPECT_EQ(decodeError(overrun), "LERC1: mask RLE overrun");
  std::string noTerminator = good;
  poke(noTerminator, 54, std::int16_t{-1});
  EXPECT_EQ(decodeError(noTerminator), "LERC1: unexpected end of mask RLE") << "the output is full, but the code does not end";
  std::string repeated = good;
  poke(repeated, 50, std::int16_t{-3});  // a run of 3 into 2 bytes
  EXPECT_EQ(decodeError(repeated), "LERC1: mask RLE overrun");
}

}  // namespace
}  // namespace orvane::geodata
