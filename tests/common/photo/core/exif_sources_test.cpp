#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/photo/core/exif_sources.h"

namespace orvane::common {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }
void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A TIFF block that the test decoder below reads: the header, then one byte
// that becomes the Make text; "!" stands for a block the decoder rejects.
Bytes tiffBlock(char make) { return Bytes{'I', 'I', 42, 0, static_cast<std::uint8_t>(make)}; }

DecodedExif decodeTestBlock(PhotoBytes block) {
  if (block.size() < 5 || block[4] == '!') throw PhotoExifError(PhotoExifErrorKind::badExifBlock, "bad block");
  DecodedExif exif;
  if (block[4] != '0') {
    exif.ifd0.add(271, ExifValue::fromBytes(ExifValueType::ascii, {block[4]}));
  }
  return exif;
}

std::string makeOf(const std::optional<DecodedExif>& exif) {
  if (!exif || exif->ifd0.find(271) == nullptr) return "";
  return exif->ifd0.find(271)->text();
}

Bytes jpegWith(const std::vector<std::pair<std::uint8_t, Bytes>>& segments) {
  Bytes out{0xFF, 0xD8};
  for (const auto& [marker, data] : segments) {
    const std::size_t length = data.size() + 2;
    append(out, {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    append(out, data);
  }
  append(out, {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9});
  return out;
}

Bytes exifPayload(char make) {
  Bytes payload = bytesOf(std::string("Exif\0\0", 6));
  append(payload, tiffBlock(make));
  return payload;
}

TEST(HasTiffByteOrderMark, NeedsFourBytesAndAPairOfOneLetter) {
  EXPECT_TRUE(hasTiffByteOrderMark(Bytes{0x49, 0x49, 0x2A, 0x00}, 0));
  EXPECT_TRUE(hasTiffByteOrderMark(Bytes{0x4D, 0x4D, 0x00, 0x00}, 0)) << "the number after the mark is not read";
  EXPECT_FALSE(hasTiffByteOrderMark(Bytes{0x49, 0x49, 0x2A}, 0));
  EXPECT_FALSE(hasTiffByteOrderMark(Bytes{0x49, 0x4D, 0x2A, 0x00}, 0));
  EXPECT_TRUE(hasTiffByteOrderMark(Bytes{0, 0x49, 0x49, 0x2A, 0x00}, 1));
  for (std::size_t p : {0u, 1u, 5u}) {
    Bytes bytes(p + 3, 0x49);
    EXPECT_FALSE(hasTiffByteOrderMark(bytes, p)) << "position " << p << " of " << bytes.size() << " bytes";
  }
  EXPECT_FALSE(hasTiffByteOrderMark(Bytes{0x49, 0x49, 0, 0}, 9));
}

TEST(IsTiffHeaderAt, BothByteOrders) {
  const Bytes little{'I', 'I', 42, 0};
  const Bytes big{'M', 'M', 0, 42};
  const Bytes mixed{'I', 'M', 42, 0};
  const Bytes wrongOrder{'M', 'M', 42, 0};
  EXPECT_TRUE(isTiffHeaderAt(little, 0));
  EXPECT_TRUE(isTiffHeaderAt(big, 0));
  EXPECT_FALSE(isTiffHeaderAt(mixed, 0));
  EXPECT_FALSE(isTiffHeaderAt(wrongOrder, 0));
  EXPECT_FALSE(isTiffHeaderAt(little, 1));
  EXPECT_FALSE(isTiffHeaderAt(little, 100));
}

TEST(ExifFromJpeg, FirstExifApp1SegmentAfterOtherSegments) {
  const Bytes jpeg = jpegWith({{0xE0, bytesOf("JFIF")}, {0xE1, bytesOf("http://ns.adobe.com/xap/1.0/")},
                               {0xE1, exifPayload('A')}, {0xE1, exifPayload('B')}});
  EXPECT_EQ(makeOf(exifFromJpeg(jpeg, decodeTestBlock)), "A");
  EXPECT_FALSE(exifFromJpeg(jpegWith({{0xE0, bytesOf("JFIF")}}), decodeTestBlock));
  EXPECT_FALSE(exifFromJpeg(bytesOf("not a jpeg"), decodeTestBlock));
}

TEST(ExifFromJpeg, SegmentRunningPastTheEndIsAnError) {
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE1, 0x40, 0x00, 'E', 'x'};
  EXPECT_THROW(exifFromJpeg(jpeg, decodeTestBlock), PhotoExifError);
}

TEST(ExifFromTiffRaw, RawMagicNumbersAreReadAsTiff) {
  EXPECT_EQ(makeOf(exifFromTiffRaw(tiffBlock('T'), decodeTestBlock)), "T");
  const Bytes orf{'I', 'I', 0x52, 0x4F, 'O'};  // 20306 little-endian
  EXPECT_EQ(makeOf(exifFromTiffRaw(orf, decodeTestBlock)), "O");
  const Bytes rw2{'I', 'I', 85, 0, 'P'};
  EXPECT_EQ(makeOf(exifFromTiffRaw(rw2, decodeTestBlock)), "P");
  const Bytes other{'I', 'I', 43, 0, 'X'};
  EXPECT_FALSE(exifFromTiffRaw(other, decodeTestBlock));
}

Bytes cr3Box(std::string_view tag, char make) {
  Bytes box{0, 0, 0, 13};
  append(box, bytesOf(tag));
  append(box, tiffBlock(make));
  return box;
}

TEST(ExifFromCr3, BoxesMakeTheDirectories) {
  Bytes file{0, 0, 0, 24};
  append(file, bytesOf("ftypcrx "));
  append(file, Bytes(12, 0));
  append(file, cr3Box("CMT1", 'M'));
  append(file, cr3Box("CMT2", 'E'));
  append(file, cr3Box("CMT4", 'G'));
  const std::optional<DecodedExif> exif = exifFromCr3(file, decodeTestBlock);
  ASSERT_TRUE(exif);
  EXPECT_EQ(exif->ifd0.find(271)->text(), "M");
  EXPECT_EQ(exif->exif.find(271)->text(), "E");
  EXPECT_EQ(exif->gps.find(271)->text(), "G");

  Bytes withoutMain{0, 0, 0, 24};
  append(withoutMain, bytesOf("ftypcrx "));
  append(withoutMain, cr3Box("CMT2", 'E'));
  EXPECT_FALSE(exifFromCr3(withoutMain, decodeTestBlock));
}

TEST(ExifFromEmbeddedMarker, SkipsMarkersWithoutAValidBlock) {
  Bytes file = bytesOf("garbage");
  append(file, bytesOf(std::string("Exif\0\0XX*\0", 10)));  // no TIFF header
  append(file, exifPayload('!'));                           // a header, but the block is rejected
  append(file, exifPayload('0'));                           // a block with no tags
  append(file, exifPayload('Z'));
  append(file, bytesOf("tail......"));
  EXPECT_EQ(makeOf(exifFromEmbeddedMarker(file, decodeTestBlock)), "Z");
  EXPECT_FALSE(exifFromEmbeddedMarker(bytesOf("no exif here at all"), decodeTestBlock));
}

TEST(ReadPhotoExif, SourcesInOrderAndErrorsSkipped) {
  // A damaged JPEG fails its source; the embedded block still reads.
  Bytes file{0xFF, 0xD8, 0xFF, 0xE1, 0x7F, 0x00};
  append(file, exifPayload('Q'));
  append(file, Bytes(8, 0));
  std::vector<std::string> skipped;
  const auto summary = readPhotoExif(file, decodeTestBlock, [&](std::string_view source, std::string_view) {
    skipped.emplace_back(source);
  });
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->sections.at(ExifSection::camera).front().value, "Q");
  EXPECT_EQ(skipped, std::vector<std::string>{"JPEG"});

  EXPECT_FALSE(readPhotoExif(bytesOf("plain text file"), decodeTestBlock));
}

}  // namespace
}  // namespace orvane::common
