// Reading the metadata of a large raw file, as the photo metadata tool does
// for each picked file: a 50 MB TIFF-based raw (plain and with the Olympus
// header, which the reader copies, or patches in place when it owns the
// bytes) and a 50 MB CR3-like file.
#include <benchmark/benchmark.h>
#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/photo/core/exif_sources.h"
#include "common/photo/exif_decoder.h"

namespace {

using namespace orvane::common;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kFileSize = 50u * 1024u * 1024u;

Exiv2::ExifData shotExif() {
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "OLYMPUS";
  exif["Exif.Image.Model"] = "E-M1MarkIII";
  exif["Exif.Image.DateTime"] = "2026:08:12 23:40:00";
  exif["Exif.Photo.ExposureTime"] = Exiv2::URational(20, 1);
  exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
  exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t{1600};
  exif["Exif.Photo.FocalLength"] = Exiv2::URational(12, 1);
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "46/1 30/1 0/1";
  exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
  exif["Exif.GPSInfo.GPSLongitude"] = "8/1 0/1 0/1";
  return exif;
}

Bytes tiffOf(const Exiv2::ExifData& exif) {
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
  return Bytes(blob.begin(), blob.end());
}

Bytes rawFile(bool olympusHeader) {
  Bytes file = tiffOf(shotExif());
  if (olympusHeader) {
    file[2] = 'R';
    file[3] = 'O';
  }
  file.resize(kFileSize, 0x5A);  // the image data
  return file;
}

void appendBox(Bytes& out, const char* type, const Bytes& payload) {
  const std::uint32_t size = static_cast<std::uint32_t>(8 + payload.size());
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(size >> shift));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), payload.begin(), payload.end());
}

Bytes cr3File() {
  Bytes file;
  appendBox(file, "ftyp", Bytes{'c', 'r', 'x', ' ', 0, 0, 0, 1, 'c', 'r', 'x', ' '});
  // The main tags in CMT1; the exposure tags as CMT2's first directory.
  appendBox(file, "CMT1", tiffOf(shotExif()));
  Exiv2::ExifData exposure;
  exposure["Exif.Image.ExposureTime"] = Exiv2::URational(20, 1);
  exposure["Exif.Image.FNumber"] = Exiv2::URational(28, 10);
  exposure["Exif.Image.ISOSpeedRatings"] = std::uint16_t{1600};
  appendBox(file, "CMT2", tiffOf(exposure));
  file.resize(kFileSize, 0x5A);
  return file;
}

void readAndCheck(benchmark::State& state, const Bytes& file) {
  for (auto _ : state) {
    const auto metadata = readPhotoMetadata(file, &decodeTiffExif);
    if (!metadata || !metadata->iso) throw std::runtime_error("the benchmark file did not read");
    benchmark::DoNotOptimize(metadata);
  }
}

void BM_RawFile50Mb(benchmark::State& state) { readAndCheck(state, rawFile(false)); }
void BM_OlympusRawFile50Mb(benchmark::State& state) { readAndCheck(state, rawFile(true)); }
// As the background reader does: the worker's own bytes, read in place.
void BM_OlympusRawFile50MbInPlace(benchmark::State& state) {
  Bytes file = rawFile(true);
  for (auto _ : state) {
    const auto metadata = readPhotoMetadataInPlace(file, &decodeTiffExif);
    if (!metadata || !metadata->iso || file[2] != 'R') throw std::runtime_error("the benchmark file did not read");
    benchmark::DoNotOptimize(metadata);
  }
}
void BM_Cr3File50Mb(benchmark::State& state) { readAndCheck(state, cr3File()); }

BENCHMARK(BM_RawFile50Mb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OlympusRawFile50Mb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OlympusRawFile50MbInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cr3File50Mb)->Unit(benchmark::kMillisecond);

}  // namespace
