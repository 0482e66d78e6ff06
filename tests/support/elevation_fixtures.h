#pragma once

// Small elevation tiles built in the tests: cloud-optimised GeoTIFF files
// written with libtiff (so the reader is checked against an independent
// writer) and LERC1 tiles written from the format's layout. Header-only and Qt-free, for
// pure and Qt tests alike.

#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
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
  int tileWidth = 16;
  int tileLength = 16;
};

struct GeoTiffFixtureOptions {
  int compression = COMPRESSION_ADOBE_DEFLATE;
  int predictor = PREDICTOR_FLOATINGPOINT;
  bool bigEndian = false;
  bool tiled = true;
  int bitsPerSample = 32;
  // The height of pixel (row, column) of a level; fixtureHeight when empty.
  std::function<float(int level, int row, int column)> height{};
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
      TIFFSetField(tiff, TIFFTAG_TILEWIDTH, level.tileWidth);
      TIFFSetField(tiff, TIFFTAG_TILELENGTH, level.tileLength);
      std::vector<float> block(std::size_t(level.tileWidth) * level.tileLength);
      for (int top = 0; top < level.height; top += level.tileLength) {
        for (int left = 0; left < level.width; left += level.tileWidth) {
          for (int r = 0; r < level.tileLength; ++r) {
            for (int c = 0; c < level.tileWidth; ++c) {
              const bool inside = top + r < level.height && left + c < level.width;
              block[std::size_t(r) * level.tileWidth + c] =
                  !inside          ? -9999.0f
                  : options.height ? options.height(int(index), top + r, left + c)
                                   : fixtureHeight(int(index), top + r, left + c);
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

// How the LERC1 writer stores each block of values.
enum class Lerc1BlockForm { raw, stuffed, constant, zero };

struct Lerc1FixtureOptions {
  Lerc1BlockForm form = Lerc1BlockForm::stuffed;
  double maxError = 1.0 / 256;  // stuffed blocks quantise to twice this
  int blocksDown = 4;
  int blocksAcross = 4;
};

// A LERC1 ("CntZImage ") blob written from the format's layout: header, mask
// as a run-length code (literal runs only) when `mask` is given, then the
// blocks, every one in `form` (constant blocks take their first valid value,
// stuffed blocks their minimum as the offset).
inline std::string encodeLercFixture(int width, int height, const std::vector<float>& values,
                                     const std::vector<unsigned char>& mask = {},
                                     const Lerc1FixtureOptions& options = {}) {
  std::string out = "CntZImage ";
  const auto put = [&out](auto value, int bytes) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
  };
  put(std::int32_t{11}, 4);
  put(std::int32_t{8}, 4);
  put(std::uint32_t(height), 4);
  put(std::uint32_t(width), 4);
  put(options.maxError, 8);
  const std::size_t pixels = std::size_t(width) * height;
  if (mask.empty()) {
    put(std::uint32_t{0}, 4);
    put(std::uint32_t{0}, 4);
    put(std::uint32_t{0}, 4);
    put(1.0f, 4);
  } else {
    std::string bitMask((pixels + 7) / 8, '\0');
    for (std::size_t i = 0; i < pixels; ++i) {
      if (mask[i]) bitMask[i / 8] = static_cast<char>(bitMask[i / 8] | (0x80 >> (i % 8)));
    }
    std::string rle;
    for (std::size_t at = 0; at < bitMask.size(); at += 32767) {
      const std::size_t run = std::min<std::size_t>(32767, bitMask.size() - at);
      rle.push_back(static_cast<char>(run & 0xff));
      rle.push_back(static_cast<char>(run >> 8));
      rle += bitMask.substr(at, run);
    }
    rle += std::string("\x00\x80", 2);  // -32768 ends the code
    put(std::uint32_t{1}, 4);
    put(std::uint32_t{1}, 4);
    put(std::uint32_t(rle.size()), 4);
    put(1.0f, 4);
    out += rle;
  }
  float zMax = -3.4e38f;
  for (std::size_t i = 0; i < pixels; ++i) {
    if (mask.empty() || mask[i]) zMax = std::max(zMax, values[i]);
  }
  put(std::uint32_t(options.blocksDown), 4);
  put(std::uint32_t(options.blocksAcross), 4);
  put(std::uint32_t{0}, 4);
  put(zMax, 4);
  const int bh = height / options.blocksDown, bw = width / options.blocksAcross;
  const int rh = height % options.blocksDown, rw = width % options.blocksAcross;
  for (int i = 0; i <= options.blocksDown; ++i) {
    const int rows = i == options.blocksDown ? rh : bh;
    if (i == options.blocksDown && rh == 0) break;
    for (int j = 0; j <= options.blocksAcross; ++j) {
      const int columns = j == options.blocksAcross ? rw : bw;
      if (j == options.blocksAcross && rw == 0) break;
      std::vector<float> block;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          const std::size_t index = std::size_t(i * bh + r) * width + j * bw + c;
          if (mask.empty() || mask[index]) block.push_back(values[index]);
        }
      }
      switch (options.form) {
        case Lerc1BlockForm::zero: out.push_back(2); break;
        case Lerc1BlockForm::constant:
          out.push_back(3);
          put(block.empty() ? 0.0f : block.front(), 4);
          break;
        case Lerc1BlockForm::raw:
          out.push_back(0);
          for (const float value : block) put(value, 4);
          break;
        case Lerc1BlockForm::stuffed: {
          const float offset = block.empty() ? 0.0f : *std::min_element(block.begin(), block.end());
          const double step = 2 * options.maxError;
          std::vector<std::uint32_t> integers;
          std::uint32_t largest = 0;
          for (const float value : block) {
            integers.push_back(static_cast<std::uint32_t>(std::lround((double(value) - offset) / step)));
            largest = std::max(largest, integers.back());
          }
          int bits = 0;
          while (bits < 32 && (std::uint64_t{1} << bits) <= largest) ++bits;
          out.push_back(1);
          put(offset, 4);
          out.push_back(static_cast<char>(bits));  // count as unsigned 32-bit
          put(std::uint32_t(block.size()), 4);
          if (bits == 0) break;
          // Most significant bit first into 32-bit words; the last word's
          // used bytes are stored shifted down, as the reader expects.
          const std::size_t byteCount = (std::size_t(bits) * block.size() + 7) / 8;
          std::vector<std::uint32_t> words((byteCount + 3) / 4, 0);
          std::size_t bit = 0;
          for (const std::uint32_t value : integers) {
            for (int b = bits - 1; b >= 0; --b, ++bit) {
              if ((value >> b) & 1) words[bit / 32] |= 0x80000000u >> (bit % 32);
            }
          }
          const std::size_t pad = 4 * words.size() - byteCount;
          words.back() >>= 8 * pad;
          for (std::size_t w = 0; w < words.size(); ++w) put(words[w], w + 1 == words.size() ? int(4 - pad) : 4);
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace orvane::testing
