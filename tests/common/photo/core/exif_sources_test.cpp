/*
 * Builds small JPEG, raw TIFF and CR3 byte strings by hand and checks where the readers find EXIF
 * data in them and how they treat damage. The helpers put a one-letter Make text into a five-byte
 * block, and decodeTestBlock, passed in as the decoder, hands that letter back, so a test can tell
 * which block was read. Some readers throw on a range outside the bytes, while readPhotoMetadata
 * reports the failing source and goes on to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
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

// Byte 4 decides the result and the header is not checked, so tests that care about the header
// look at the bytes themselves. '!' or fewer than five bytes throw, '0' gives data with no tags,
// and another letter becomes tag 271, Make.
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

// The two length bytes count themselves but not the marker: an 11-byte Exif payload gets the
// length 13, stored as 00 0D. An empty start-of-scan segment and the end-of-image marker close the
// file.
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
  // The explicit 6 keeps the two NUL bytes, which a plain literal would lose.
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
  // A position beyond the end has to give false; a count of the bytes left, 4 - 9 in std::size_t,
  // would wrap to a huge number.
  EXPECT_FALSE(hasTiffByteOrderMark(Bytes{0x49, 0x49, 0, 0}, 9));
}

TEST(HasTiffHeaderAt, BothByteOrders) {
  const Bytes little{'I', 'I', 42, 0};
  const Bytes big{'M', 'M', 0, 42};
  const Bytes mixed{'I', 'M', 42, 0};
  const Bytes wrongOrder{'M', 'M', 42, 0};
  EXPECT_TRUE(hasTiffHeaderAt(little, 0));
  EXPECT_TRUE(hasTiffHeaderAt(big, 0));
  EXPECT_FALSE(hasTiffHeaderAt(mixed, 0));
  EXPECT_FALSE(hasTiffHeaderAt(wrongOrder, 0));
  EXPECT_FALSE(hasTiffHeaderAt(little, 1));
  EXPECT_FALSE(hasTiffHeaderAt(little, 100));
}

// XMP shares the marker 0xE1 with Exif, so the start of the payload has to tell them apart. Of two
// good Exif segments the first wins.
TEST(ReadJpegExif, FirstExifApp1SegmentAfterOtherSegments) {
  const Bytes jpeg = jpegWith({{0xE0, bytesOf("JFIF")}, {0xE1, bytesOf("http://ns.adobe.com/xap/1.0/")},
                               {0xE1, exifPayload('A')}, {0xE1, exifPayload('B')}});
  EXPECT_EQ(makeOf(readJpegExif(jpeg, decodeTestBlock)), "A");
  EXPECT_FALSE(readJpegExif(jpegWith({{0xE0, bytesOf("JFIF")}}), decodeTestBlock));
  EXPECT_FALSE(readJpegExif(bytesOf("not a jpeg"), decodeTestBlock));
}

TEST(ReadJpegExif, SegmentRunningPastTheEndIsAnError) {
  // The length 0x4000 claims 16384 bytes where two payload bytes are left.
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE1, 0x40, 0x00, 'E', 'x'};
  EXPECT_THROW(readJpegExif(jpeg, decodeTestBlock), PhotoExifError);
}

// A decoder error only ends the attempt on that segment, unlike the broken segment length above,
// which reaches the caller as an exception. With no segment left the result is empty.
TEST(ReadJpegExif, ASegmentThatDoesNotDecodeGivesWayToTheNext) {
  const Bytes jpeg = jpegWith({{0xE1, exifPayload('!')}, {0xE1, exifPayload('B')}});
  EXPECT_EQ(makeOf(readJpegExif(jpeg, decodeTestBlock)), "B");
  EXPECT_FALSE(readJpegExif(jpegWith({{0xE1, exifPayload('!')}}), decodeTestBlock));
}

TEST(ReadRawTiffExif, RawMagicNumbersAreReadAsTiff) {
  EXPECT_EQ(makeOf(readRawTiffExif(tiffBlock('T'), decodeTestBlock)), "T");
  // The header the decoder sees, for each raw variant in both byte orders.
  const struct {
    Bytes file;
    const char* what;
  } cases[] = {
      {{'I', 'I', 'R', 'O', 'O'}, "Olympus RO, little-endian"},
      {{'I', 'I', 'R', 'S', 'S'}, "Olympus RS, little-endian"},
      {{'I', 'I', 'U', 0, 'P'}, "Panasonic, little-endian"},
      {{'M', 'M', 'O', 'R', 'o'}, "Olympus RO, big-endian"},
      {{'M', 'M', 'S', 'R', 's'}, "Olympus RS, big-endian"},
      {{'M', 'M', 0, 'U', 'p'}, "Panasonic, big-endian"},
  };
  // The fifth byte differs from row to row and comes back as Make, which ties the result to its
  // file. The recorded block shows that the decoder got 42 in the file's own byte order in place
  // of the variant's number.
  for (const auto& [file, what] : cases) {
    Bytes seen;
    const auto exif = readRawTiffExif(file, [&seen](PhotoBytes block) {
      seen.assign(block.begin(), block.end());
      return decodeTestBlock(block);
    });
    EXPECT_EQ(makeOf(exif), std::string(1, static_cast<char>(file[4]))) << what;
    EXPECT_TRUE(hasTiffHeaderAt(seen, 0)) << what;
  }
  const Bytes orf{'I', 'I', 'R', 'O', 'O'};
  readRawTiffExif(orf, decodeTestBlock);
  EXPECT_EQ(orf[2], 'R') << "the caller's bytes are left alone";
  for (const Bytes& other : {Bytes{'I', 'I', 43, 0, 'X'}, Bytes{'I', 'I', 'A', 'B', 'X'}, Bytes{'M', 'M', 'U', 0, 'X'},
                             Bytes{'I', 'I', 'R'}}) {
    EXPECT_FALSE(readRawTiffExif(other, decodeTestBlock));
  }
}

// Passing orf.data() lets the reader patch the header in the caller's buffer, so it has to restore
// the bytes both on the normal path and when the decoder throws.
TEST(ReadRawTiffExif, InPlaceTheHeaderIsPutBackEvenWhenTheReadFails) {
  for (const char make : {'O', '!'}) {
    Bytes orf{'I', 'I', 'R', 'O', static_cast<std::uint8_t>(make)};
    Bytes seen;
    const auto read = [&] {
      return readRawTiffExif(orf, [&seen](PhotoBytes block) {
        // The copy has to be made while the decoder runs, since the buffer holds its old number
        // again once the call is over.
        seen.assign(block.begin(), block.end());
        return decodeTestBlock(block);
      }, orf.data());
    };
    if (make == '!') {
      EXPECT_THROW(read(), PhotoExifError);
    } else {
      EXPECT_EQ(makeOf(read()), "O");
    }
    EXPECT_TRUE(hasTiffHeaderAt(seen, 0)) << "the decoder sees a TIFF header";
    EXPECT_EQ(orf, (Bytes{'I', 'I', 'R', 'O', static_cast<std::uint8_t>(make)})) << "and the bytes are back";
  }
  Bytes rw2{'I', 'I', 'U', 0, 'P'};
  const auto metadata = readPhotoMetadataInPlace(rw2, decodeTestBlock);
  ASSERT_TRUE(metadata);
  EXPECT_EQ(rw2[2], 'U');
}

// std::length_error is not a PhotoExifError, yet it must not escape: the source is reported with
// the error's text and the result is empty.
TEST(ReadPhotoMetadata, AnyErrorOfADecoderPassesItsSourceOver) {
  std::vector<std::string> skipped;
  const auto metadata = readPhotoMetadata(
      tiffBlock('T'), [](PhotoBytes) -> DecodedExif { throw std::length_error("vector too long"); },
      [&](std::string_view source, std::string_view error) { skipped.push_back(std::string(source) + ": " + std::string(error)); });
  EXPECT_FALSE(metadata);
  EXPECT_EQ(skipped, std::vector<std::string>{"TIFF raw: vector too long"});
}

TEST(ReadTiffExifAt, RangeMustLieInsideTheBytes) {
  Bytes file{'x', 'x'};
  append(file, tiffBlock('K'));
  // The file has 7 bytes. From offset 2 a length of 5 ends exactly at the end, 6 is one too many,
  // and offset 8 starts beyond it; without a length the block runs to the end.
  EXPECT_EQ(makeOf(readTiffExifAt(file, 2, std::nullopt, decodeTestBlock)), "K");
  EXPECT_EQ(makeOf(readTiffExifAt(file, 2, 5, decodeTestBlock)), "K");
  EXPECT_THROW(readTiffExifAt(file, 2, 6, decodeTestBlock), PhotoExifError);
  EXPECT_THROW(readTiffExifAt(file, 8, std::nullopt, decodeTestBlock), PhotoExifError);
}

Bytes cr3Box(std::string_view tag, char make) {
  // 13 is the whole box: 4 size bytes, 4 tag bytes and the 5-byte block.
  Bytes box{0, 0, 0, 13};
  append(box, bytesOf(tag));
  append(box, tiffBlock(make));
  return box;
}

// CMT1 fills ifd0, CMT2 the exif directory and CMT4 gps. The decoder puts its letter into ifd0 for
// each box, so the reader has to move that directory to its place.
TEST(ReadCr3Exif, BoxesMakeTheDirectories) {
  Bytes file{0, 0, 0, 24};
  append(file, bytesOf("ftypcrx "));
  append(file, Bytes(12, 0));
  append(file, cr3Box("CMT1", 'M'));
  append(file, cr3Box("CMT2", 'E'));
  append(file, cr3Box("CMT4", 'G'));
  const std::optional<DecodedExif> exif = readCr3Exif(file, decodeTestBlock);
  ASSERT_TRUE(exif);
  EXPECT_EQ(exif->ifd0.find(271)->text(), "M");
  EXPECT_EQ(exif->exif.find(271)->text(), "E");
  EXPECT_EQ(exif->gps.find(271)->text(), "G");

  // Without CMT1 there is no result, even though the CMT2 block would decode.
  Bytes withoutMain{0, 0, 0, 24};
  append(withoutMain, bytesOf("ftypcrx "));
  append(withoutMain, cr3Box("CMT2", 'E'));
  EXPECT_FALSE(readCr3Exif(withoutMain, decodeTestBlock));
}

Bytes cr3File(std::string_view brand, const std::vector<Bytes>& boxes) {
  // The size 16 covers the size field, ftyp, the four-character brand and four zero bytes, so the
  // boxes start at offset 16.
  Bytes file{0, 0, 0, 16};
  append(file, bytesOf("ftyp"));
  append(file, bytesOf(brand));
  append(file, Bytes(4, 0));
  for (const Bytes& box : boxes) append(file, box);
  return file;
}

TEST(ReadCr3Exif, BrandAndMissingOrDamagedBoxes) {
  EXPECT_EQ(makeOf(readCr3Exif(cr3File("crx ", {cr3Box("CMT1", 'M')}), decodeTestBlock)), "M");
  EXPECT_FALSE(readCr3Exif(cr3File("isom", {cr3Box("CMT1", 'M')}), decodeTestBlock)) << "an MP4 file";
  EXPECT_FALSE(readCr3Exif(Bytes{0, 0, 0, 8, 'f', 't', 'y', 'p', 'c', 'r', 'x'}, decodeTestBlock));

  const auto onlyMain = readCr3Exif(cr3File("crx ", {cr3Box("CMT1", 'M'), cr3Box("CMT4", 'G')}), decodeTestBlock);
  ASSERT_TRUE(onlyMain);
  EXPECT_TRUE(onlyMain->exif.empty());
  EXPECT_EQ(onlyMain->gps.find(271)->text(), "G");

  // A CMT2 that fails to decode costs only its own directory.
  const auto damagedExposure =
      readCr3Exif(cr3File("crx ", {cr3Box("CMT1", 'M'), cr3Box("CMT2", '!')}), decodeTestBlock);
  ASSERT_TRUE(damagedExposure);
  EXPECT_EQ(makeOf(damagedExposure), "M");
  EXPECT_TRUE(damagedExposure->exif.empty());
}

TEST(FindCr3TiffBox, SkipsMatchesWithoutASizeOrATiffHeader) {
  Bytes tooSmall = cr3Box("CMT1", 'A');
  // Size 8 covers just the size and tag fields, so the block behind them does not belong to the
  // box.
  tooSmall[3] = 8;
  Bytes noHeader{0, 0, 0, 13};
  append(noHeader, bytesOf("CMT1XX*_B"));
  const Bytes file = cr3File("crx ", {tooSmall, noHeader, cr3Box("CMT1", 'C')});
  const auto directory = findCr3TiffBox(file, "CMT1", decodeTestBlock);
  ASSERT_TRUE(directory);
  EXPECT_EQ(directory->find(271)->text(), "C");
  EXPECT_FALSE(findCr3TiffBox(file, "CMT3", decodeTestBlock));

  // A box past the first 4 MiB is not found; one before it is.
  for (const std::size_t padding : {std::size_t{4194304 - 40}, std::size_t{4194304}}) {
    // The leading ftyp box adds 16 bytes: with the smaller padding the CMT1 box starts at 4194304
    // - 24 and ends 11 bytes before the limit, with the larger it starts 16 bytes past it.
    Bytes big = cr3File("crx ", {});
    big.resize(big.size() + padding, 0);
    append(big, cr3Box("CMT1", 'F'));
    EXPECT_EQ(findCr3TiffBox(big, "CMT1", decodeTestBlock).has_value(), padding < 4194304) << padding;
  }
  // A box claiming more bytes than the file holds reads to the end.
  Bytes claimsMore = cr3Box("CMT1", 'L');
  // The size becomes 0x010D = 269, with 13 bytes left.
  claimsMore[2] = 1;
  EXPECT_EQ(findCr3TiffBox(cr3File("crx ", {claimsMore}), "CMT1", decodeTestBlock)->find(271)->text(), "L");
}

TEST(ScanForExifHeader, SkipsMarkersWithoutAValidBlock) {
  Bytes file = bytesOf("garbage");
  append(file, bytesOf(std::string("Exif\0\0XX*\0", 10)));  // no TIFF header
  append(file, exifPayload('!'));                           // a header, but the block is rejected
  append(file, exifPayload('0'));                           // a block with no tags
  append(file, exifPayload('Z'));
  append(file, bytesOf("tail......"));
  // Z is reached only if the scan goes on after a missing header, a decoder error and an empty
  // result.
  EXPECT_EQ(makeOf(scanForExifHeader(file, decodeTestBlock)), "Z");
  EXPECT_FALSE(scanForExifHeader(bytesOf("no exif here at all"), decodeTestBlock));
}

TEST(ReadPhotoMetadata, SourcesInOrderAndErrorsSkipped) {
  // A damaged JPEG fails its source; the embedded block still reads.
  Bytes file{0xFF, 0xD8, 0xFF, 0xE1, 0x7F, 0x00};
  // The segment length 0x7F00 before this block runs past the end, so the JPEG source throws and
  // is reported; a later source then finds the block.
  append(file, exifPayload('Q'));
  append(file, Bytes(8, 0));
  std::vector<std::string> skipped;
  const auto summary = readPhotoMetadata(file, decodeTestBlock, [&](std::string_view source, std::string_view) {
    skipped.emplace_back(source);
  });
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->sections.at(ExifSection::camera).front().value, "Q");
  EXPECT_EQ(skipped, std::vector<std::string>{"JPEG"});

  EXPECT_FALSE(readPhotoMetadata(bytesOf("plain text file"), decodeTestBlock));
}

}  // namespace
}  // namespace orvane::common
