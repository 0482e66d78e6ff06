#pragma once

// Small elevation tiles built in the tests: cloud-optimised GeoTIFF files
// written with libtiff (so the reader is checked against an independent
// writer) and LERC tiles encoded with liblerc. Header-only and Qt-free, for
// pure and Qt tests alike.

#include <Lerc_c_api.h>
#include <tiffio.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvane::testing {

struct GeoTiffFixtureLevel {
  int width = 0;
  int height = 0;
  int blockWidth = 16;
  int blockHeight = 16;
};

struct GeoTiffFixtureOptions {
  int compression = COMPRESSION_ADOBE_DEFLATE;
  int predictor = PREDICTOR_FLOATINGPOINT;
  bool bigEndian = false;
  bool tiled = true;
  int bitsPerSample = 32;
};

// The height the fixture stores at a pixel of a level: exact in a float.
inline float fixtureHeight(int level, int row, int column) {
  return static_cast<float>(level * 100000 + row * 100) + static_cast<float>(column) * 0.25f;
}

// A GeoTIFF with one directory per level, full resolution first, each cut into
// blocks of fixtureHeight values (edge blocks padded with -9999).
inline std::string writeGeoTiffFixture(const std::vector<GeoTiffFixtureLevel>& levels,
                                       const GeoTiffFixtureOptions& options = {}) {
  // The writer's warnings (such as the legacy deflate code) are expected here.
  TIFFSetWarningHandler(nullptr);
  static std::atomic<int> counter{0};
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("orvane_fixture_" + std::to_string(::getpid()) + "_" +
                                      std::to_string(counter++) + ".tif");
  TIFF* tiff = TIFFOpen(file.c_str(), options.bigEndian ? "wb" : "wl");
  if (!tiff) throw std::runtime_error("cannot create " + file.string());
  for (std::size_t index = 0; index < levels.size(); ++index) {
    const GeoTiffFixtureLevel& level = levels[index];
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, level.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, level.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, options.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, options.bitsPerSample == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_INT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, options.compression);
    if (index > 0) TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    if (options.predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, options.predictor);
    if (options.tiled) {
      TIFFSetField(tiff, TIFFTAG_TILEWIDTH, level.blockWidth);
      TIFFSetField(tiff, TIFFTAG_TILELENGTH, level.blockHeight);
      std::vector<float> block(std::size_t(level.blockWidth) * level.blockHeight);
      for (int top = 0; top < level.height; top += level.blockHeight) {
        for (int left = 0; left < level.width; left += level.blockWidth) {
          for (int r = 0; r < level.blockHeight; ++r) {
            for (int c = 0; c < level.blockWidth; ++c) {
              const bool inside = top + r < level.height && left + c < level.width;
              block[std::size_t(r) * level.blockWidth + c] =
                  inside ? fixtureHeight(int(index), top + r, left + c) : -9999.0f;
            }
          }
          TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, 0), block.data(),
                               static_cast<tmsize_t>(block.size() * 4));
        }
      }
    } else {
      TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, level.height);
      std::vector<float> rows(std::size_t(level.width) * level.height);
      for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) rows[std::size_t(r) * level.width + c] = fixtureHeight(int(index), r, c);
      }
      TIFFWriteEncodedStrip(tiff, 0, rows.data(), static_cast<tmsize_t>(rows.size() * 4));
    }
    TIFFWriteDirectory(tiff);
  }
  TIFFClose(tiff);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

// A single-band float LERC tile, lossless; `mask` empty when every sample
// holds data.
inline std::string encodeLercFixture(int width, int height, const std::vector<float>& heights,
                                     const std::vector<unsigned char>& mask = {}, int bands = 1) {
  const unsigned char* valid = mask.empty() ? nullptr : mask.data();
  const int masks = mask.empty() ? 0 : 1;
  unsigned int size = 0;
  if (lerc_computeCompressedSize(heights.data(), 6, 1, width, height, bands, masks, valid, 0.0, &size) != 0) {
    throw std::runtime_error("cannot size the LERC fixture");
  }
  std::string blob(size, '\0');
  unsigned int written = 0;
  if (lerc_encode(heights.data(), 6, 1, width, height, bands, masks, valid, 0.0,
                  reinterpret_cast<unsigned char*>(blob.data()), size, &written) != 0) {
    throw std::runtime_error("cannot encode the LERC fixture");
  }
  blob.resize(written);
  return blob;
}

}  // namespace orvane::testing
