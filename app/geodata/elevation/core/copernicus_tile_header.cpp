#include "geodata/elevation/core/copernicus_tile_header.h"

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {
namespace {

constexpr int kCompressionNone = 1;
constexpr int kCompressionDeflate = 8;
constexpr int kCompressionDeflateOld = 32946;
constexpr int kPredictorNone = 1;
constexpr int kPredictorFloatingPoint = 3;

// libtiff reads the header through these callbacks from memory; it never
// writes. Reads past the end are short, which libtiff reports as an error.
struct MemoryFile {
  std::span<const std::byte> bytes;
  std::uint64_t position = 0;
  std::string firstError{};
};

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (size <= 0 || file->position >= file->bytes.size()) return 0;
  const auto count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), file->bytes.size() - file->position);
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  std::uint64_t base = 0;
  if (whence == SEEK_CUR) base = file->position;
  if (whence == SEEK_END) base = file->bytes.size();
  if (offset > std::numeric_limits<std::uint64_t>::max() - base) return static_cast<toff_t>(-1);
  file->position = base + offset;
  return file->position;
}

int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int noMap(thandle_t, void**, toff_t*) { return 0; }
void noUnmap(thandle_t, void*, toff_t) {}

// libtiff names the file as the module; the caller's message names it already.
int keepFirstError(TIFF*, void* userData, const char*, const char* format, va_list arguments) {
  auto* file = static_cast<MemoryFile*>(userData);
  if (!file->firstError.empty()) return 1;
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  file->firstError = text;
  return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw ElevationDataError(std::string(source) + ": " + what);
}

template <typename T>
T requiredField(TIFF* tiff, ttag_t tag, const char* name, std::string_view source, int directory) {
  T value{};
  if (TIFFGetField(tiff, tag, &value) != 1) {
    fail(source, "level " + std::to_string(directory) + " has no " + name);
  }
  return value;
}

template <typename T>
T fieldOr(TIFF* tiff, ttag_t tag, T fallback) {
  T value{};
  return TIFFGetFieldDefaulted(tiff, tag, &value) == 1 ? value : fallback;
}

CopernicusLevel readLevel(TIFF* tiff, std::string_view source, int directory) {
  const auto where = [&](const std::string& what) { return "level " + std::to_string(directory) + " " + what; };
  if (!TIFFIsTiled(tiff)) fail(source, where("is not cut into blocks"));
  const auto width = requiredField<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, "width", source, directory);
  const auto height = requiredField<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH, "height", source, directory);
  const auto blockWidth = requiredField<std::uint32_t>(tiff, TIFFTAG_TILEWIDTH, "block width", source, directory);
  const auto blockHeight = requiredField<std::uint32_t>(tiff, TIFFTAG_TILELENGTH, "block height", source, directory);
  if (width == 0 || height == 0 || width > kMaxCopernicusLevelSide || height > kMaxCopernicusLevelSide) {
    fail(source, where("has a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels"));
  }
  if (blockWidth == 0 || blockHeight == 0 || blockWidth > kMaxCopernicusBlockSide ||
      blockHeight > kMaxCopernicusBlockSide) {
    fail(source, where("has blocks of " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                       " pixels"));
  }
  const std::uint64_t across = (width + blockWidth - 1) / blockWidth;
  const std::uint64_t down = (height + blockHeight - 1) / blockHeight;
  if (across * down > kMaxCopernicusBlocksPerLevel) fail(source, where("has too many blocks"));
  if (fieldOr<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) != 1 ||
      fieldOr<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1) != 32 ||
      fieldOr<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) != SAMPLEFORMAT_IEEEFP) {
    fail(source, where("does not hold one 32-bit float sample per pixel"));
  }
  const int compression = fieldOr<std::uint16_t>(tiff, TIFFTAG_COMPRESSION, kCompressionNone);
  if (compression != kCompressionNone && compression != kCompressionDeflate && compression != kCompressionDeflateOld) {
    fail(source, where("uses compression " + std::to_string(compression) + ", not deflate"));
  }
  // Only the compressing codecs know the predictor tag.
  const int predictor =
      compression == kCompressionNone ? kPredictorNone : fieldOr<std::uint16_t>(tiff, TIFFTAG_PREDICTOR, kPredictorNone);
  if (predictor != kPredictorNone && predictor != kPredictorFloatingPoint) {
    fail(source, where("uses predictor " + std::to_string(predictor)));
  }
  const auto blockCount = static_cast<std::uint32_t>(across * down);
  if (TIFFNumberOfTiles(tiff) != blockCount) fail(source, where("lists a wrong number of blocks"));

  CopernicusLevel level;
  level.width = static_cast<int>(width);
  level.height = static_cast<int>(height);
  level.blockWidth = static_cast<int>(blockWidth);
  level.blockHeight = static_cast<int>(blockHeight);
  level.blocksAcross = static_cast<int>(across);
  level.compression = compression;
  level.predictor = predictor;
  level.bigEndian = TIFFIsBigEndian(tiff) != 0;
  level.blockOffsets.reserve(blockCount);
  level.blockByteCounts.reserve(blockCount);
  for (std::uint32_t index = 0; index < blockCount; ++index) {
    int failed = 0;
    const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, index, &failed);
    const std::uint64_t count = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, index, &failed);
    if (failed) fail(source, where("has no offset table for its blocks"));
    level.blockOffsets.push_back(offset);
    level.blockByteCounts.push_back(count);
  }
  return level;
}

void inflateInto(std::span<const std::byte> bytes, std::vector<unsigned char>& out, std::string_view source) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) fail(source, "the block cannot be inflated");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const uInt missing = stream.avail_out;
  inflateEnd(&stream);
  // A block whose stream goes on past the samples is read up to them.
  if (missing == 0 && (status == Z_STREAM_END || status == Z_OK || status == Z_BUF_ERROR)) return;
  if (status == Z_STREAM_END || status == Z_BUF_ERROR) {
    fail(source, "the block inflates to " + std::to_string(out.size() - missing) + " bytes, " +
                     std::to_string(out.size()) + " needed");
  }
  fail(source, "the block is not deflated data");
}

}  // namespace

std::vector<CopernicusLevel> readCopernicusLevels(std::span<const std::byte> bytes, std::string_view source) {
  MemoryFile file{bytes};
  std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                           &TIFFOpenOptionsFree);
  if (!options) fail(source, "no memory to read the header");
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &keepFirstError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &ignoreWarning, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), 16 << 20);
  const std::string name(source);
  // "m": no memory mapping, the callbacks serve every read.
  std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
      TIFFClientOpenExt(name.c_str(), "rm", &file, &readMemory, &refuseWrite, &seekMemory, &closeMemory,
                        &sizeOfMemory, &noMap, &noUnmap, options.get()),
      &TIFFClose);
  if (!tiff) fail(source, "not a TIFF file" + (file.firstError.empty() ? std::string() : " (" + file.firstError + ")"));

  std::vector<CopernicusLevel> levels;
  int directory = 0;
  do {
    if (!file.firstError.empty()) fail(source, file.firstError);
    if (directory >= kMaxCopernicusLevels) fail(source, "holds more than " + std::to_string(kMaxCopernicusLevels) + " levels");
    levels.push_back(readLevel(tiff.get(), source, directory));
    ++directory;
  } while (TIFFReadDirectory(tiff.get()) == 1);
  // A directory chain that breaks off (a header beyond the bytes) is an error,
  // not the end of the list.
  if (!file.firstError.empty()) fail(source, file.firstError);
  return levels;
}

std::vector<float> decodeCopernicusBlock(std::span<const std::byte> bytes, const CopernicusLevel& level,
                                         std::string_view source) {
  if (bytes.empty()) fail(source, "the block is empty");
  if (level.blockWidth <= 0 || level.blockHeight <= 0 || level.blockWidth > kMaxCopernicusBlockSide ||
      level.blockHeight > kMaxCopernicusBlockSide) {
    fail(source, "the block size is out of range");
  }
  const std::size_t width = static_cast<std::size_t>(level.blockWidth);
  const std::size_t samples = width * static_cast<std::size_t>(level.blockHeight);
  std::vector<unsigned char> raw(samples * 4);
  if (level.compression == kCompressionNone) {
    if (bytes.size() < raw.size()) {
      fail(source, "the block holds " + std::to_string(bytes.size()) + " bytes, " + std::to_string(raw.size()) +
                       " needed");
    }
    std::memcpy(raw.data(), bytes.data(), raw.size());
  } else {
    inflateInto(bytes, raw, source);
  }

  std::vector<float> heights(samples);
  if (level.predictor == kPredictorFloatingPoint) {
    // Each row holds the bytes of its samples split into four planes, each
    // byte stored as the difference to the one before it (the floating-point
    // predictor of the TIFF format). The planes run most significant first in
    // little-endian files and least significant first in big-endian ones, as
    // libtiff writes and reads them.
    const int high = level.bigEndian ? 3 : 0;
    const int step = level.bigEndian ? -1 : 1;
    for (std::size_t r = 0; r < static_cast<std::size_t>(level.blockHeight); ++r) {
      unsigned char* planes = raw.data() + r * width * 4;
      for (std::size_t i = 1; i < width * 4; ++i) planes[i] = static_cast<unsigned char>(planes[i] + planes[i - 1]);
      for (std::size_t c = 0; c < width; ++c) {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits = (bits << 8) | planes[std::size_t(high + step * b) * width + c];
        std::memcpy(&heights[r * width + c], &bits, 4);
      }
    }
  } else {
    for (std::size_t i = 0; i < samples; ++i) {
      const unsigned char* b = raw.data() + i * 4;
      const std::uint32_t bits =
          level.bigEndian ? (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3]
                          : (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) | b[0];
      std::memcpy(&heights[i], &bits, 4);
    }
  }
  return heights;
}

}  // namespace orvane::geodata
