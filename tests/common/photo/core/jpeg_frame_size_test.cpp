/*
 * Checks how jpegFrameSize walks the segments of a JPEG to the first frame header and reads the
 * picture size from it. The helpers build byte strings from segments, and a table pairs each
 * string with its size or with nullopt, the answer for data that is cut short, malformed or
 * without a usable frame header.
 */
#include "common/photo/core/jpeg_frame_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::common {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The length field counts its own two bytes: a 14-byte payload gets 16, stored high byte first as
// 00 10.
Bytes segment(std::uint8_t marker, Bytes payload) {
  const std::size_t length = payload.size() + 2;
  Bytes out = {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// A frame header of `marker` for width × height with one component.
Bytes frameHeader(std::uint8_t marker, int width, int height) {
  // Height comes before width in a frame header, so 6000 × 4000 is stored as 0F A0 17 70; with the
  // two swapped, the rows with unequal sides would fail.
  return segment(marker, {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height & 0xFF),
                          static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width & 0xFF), 1, 1,
                          0x11, 0});
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Bytes kStart = {0xFF, 0xD8};
const Bytes kApp0 = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});

TEST(JpegFrameSizeTest, TheFirstFrameHeaderGivesTheSize) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<JpegFrameSize> expected;
  };
  // Segments that must be skipped carry 9 × 9 as a decoy, so reading one gives a visibly wrong
  // size. Standalone markers such as FF D3 have no length field and take up two bytes, whereas a
  // stray 0x12 where a marker should begin ends the search. The header cut short has length 5,
  // which leaves room for the precision and the height but not for the width.
  const std::vector<Case> cases = {
      {"baseline after APP0", join({kStart, kApp0, frameHeader(0xC0, 6000, 4000)}), JpegFrameSize{6000, 4000}},
      {"progressive", join({kStart, frameHeader(0xC2, 640, 480)}), JpegFrameSize{640, 480}},
      {"lossless 0xCF", join({kStart, frameHeader(0xCF, 1, 2)}), JpegFrameSize{1, 2}},
      // 0xC4, 0xC8 and 0xCC share the range but are no frame headers.
      {"Huffman table first", join({kStart, frameHeader(0xC4, 9, 9), frameHeader(0xC1, 320, 240)}),
       JpegFrameSize{320, 240}},
      {"0xC8 skipped", join({kStart, frameHeader(0xC8, 9, 9), frameHeader(0xC3, 10, 20)}), JpegFrameSize{10, 20}},
      {"0xCC skipped", join({kStart, frameHeader(0xCC, 9, 9), frameHeader(0xCD, 30, 40)}), JpegFrameSize{30, 40}},
      {"fill bytes before a marker", join({kStart, Bytes{0xFF, 0xFF}, frameHeader(0xC0, 7, 5)}), JpegFrameSize{7, 5}},
      {"largest size", join({kStart, frameHeader(0xC0, 65535, 65535)}), JpegFrameSize{65535, 65535}},
      {"empty", {}, std::nullopt},
      {"no start of image", join({kApp0, frameHeader(0xC0, 6000, 4000)}), std::nullopt},
      {"scan before any frame header", join({kStart, segment(0xDA, {0}), frameHeader(0xC0, 6000, 4000)}),
       std::nullopt},
      {"end of image first", join({kStart, Bytes{0xFF, 0xD9}, frameHeader(0xC0, 6000, 4000)}), std::nullopt},
      {"segment longer than the data", join({kStart, Bytes{0xFF, 0xE1, 0x40, 0x00, 1, 2, 3}}), std::nullopt},
      {"frame header cut short", join({kStart, Bytes{0xFF, 0xC0, 0x00, 0x05, 8, 1, 0}}), std::nullopt},
      {"garbage between segments", join({kStart, kApp0, Bytes{0x12}, frameHeader(0xC0, 6000, 4000)}),
       std::nullopt},
      {"length below two", join({kStart, Bytes{0xFF, 0xE0, 0x00, 0x01}}), std::nullopt},
      {"a repeated start of image is stepped over", join({kStart, kStart, frameHeader(0xC0, 64, 48)}),
       JpegFrameSize{64, 48}},
      {"restart marker stepped over", join({kStart, Bytes{0xFF, 0xD3}, frameHeader(0xC0, 64, 48)}),
       JpegFrameSize{64, 48}},
      {"zero width", join({kStart, frameHeader(0xC0, 0, 480)}), std::nullopt},
      {"zero height", join({kStart, frameHeader(0xC0, 640, 0)}), std::nullopt},
      // Seven bytes are too few to hold any frame header.
      {"seven bytes", Bytes{0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(jpegFrameSize(c.bytes), c.expected) << c.what;
}

}  // namespace
}  // namespace orvane::common
