#include "geodata/elevation/core/lerc_tile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace orvane::geodata {
namespace {

[[noreturn]] void fail(const std::string& what) { throw LercFormatError("LERC1: " + what); }

// A little-endian cursor over the blob; every read checks the bytes first.
class LercReader {
 public:
  explicit LercReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  void requireLercBytes(std::uint64_t count) const {
    if (count > bytes_.size() - position_) fail("unexpected end of data");
  }
  std::size_t position() const { return position_; }
  std::span<const std::byte> take(std::size_t count) {
    requireLercBytes(count);
    const auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }
  std::uint8_t u8() { return std::to_integer<std::uint8_t>(take(1)[0]); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  float f32() {
    const std::uint32_t bits = u32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
  }
  double f64() {
    const std::uint64_t bits = little(8);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
  }

 private:
  std::uint64_t little(std::size_t count) {
    const auto part = take(count);
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | std::to_integer<std::uint8_t>(part[i]);
    return value;
  }

  std::span<const std::byte> bytes_;
  std::size_t position_ = 0;
};

// The run-length code of the mask, over exactly `byteCount` bytes, into
// `outBytes` bytes of bit mask.
std::vector<std::uint8_t> readLercMaskRle(LercReader& reader, std::uint32_t byteCount, std::size_t outBytes) {
  reader.requireLercBytes(byteCount);
  const std::size_t end = reader.position() + byteCount;
  std::vector<std::uint8_t> out;
  out.reserve(outBytes);
  const auto remaining = [&] { return end - std::min(end, reader.position()); };
  const auto count = [&]() -> int {
    if (remaining() < 2) fail("unexpected end of mask RLE");
    return static_cast<std::int16_t>(reader.u16());
  };
  int c = count();
  for (;;) {
    if (c > 0) {
      if (std::size_t(c) > remaining() || out.size() + std::size_t(c) > outBytes) fail("mask RLE overrun");
      for (const std::byte b : reader.take(std::size_t(c))) out.push_back(std::to_integer<std::uint8_t>(b));
    } else {
      if (remaining() < 1) fail("mask RLE overrun");
      const std::uint8_t value = reader.u8();
      if (out.size() + std::size_t(-c) > outBytes) fail("mask RLE overrun");
      out.insert(out.end(), std::size_t(-c), value);
    }
    if (remaining() < 2) {
      // Too few bytes left for the terminating count.
      fail("unexpected end of mask RLE");
    }
    c = static_cast<std::int16_t>(reader.u16());
    if (reader.position() >= end) {
      if (c != -32768 || out.size() != outBytes) fail("unexpected end of mask RLE");
      return out;
    }
  }
}

double readOffset(LercReader& reader, int offsetType) {
  switch (offsetType) {
    case 0: return reader.f32();
    case 1: return static_cast<std::int16_t>(reader.u16());
    case 2: return static_cast<std::int8_t>(reader.u8());
    default: fail("invalid block offset type");
  }
}

// Integers of `bits` bits, most significant bit first, from 32-bit
// little-endian words whose last word holds its bytes at the top.
std::vector<std::uint64_t> unstuffLercIntegers(std::span<const std::byte> data, int bits, std::uint32_t count) {
  const std::size_t m = data.size();
  const std::size_t words = (m + 3) / 4;
  std::vector<std::uint32_t> word(words, 0);
  for (std::size_t i = 0; i < m; ++i) word[i / 4] |= std::uint32_t(std::to_integer<std::uint8_t>(data[i])) << (8 * (i % 4));
  if (words > 0) {
    const std::size_t shift = 8 * (4 * words - m);
    word.back() = shift >= 32 ? 0 : word.back() << shift;
  }
  std::vector<std::uint64_t> values(count);
  std::uint64_t bitPosition = 0;
  for (std::uint32_t v = 0; v < count; ++v) {
    std::uint64_t value = 0;
    for (int left = bits; left > 0;) {
      const std::size_t w = bitPosition / 32;
      const int used = static_cast<int>(bitPosition % 32);
      const int take = std::min(left, 32 - used);
      const std::uint32_t chunk = (word[w] << used) >> (32 - take);
      value = (value << take) | chunk;
      left -= take;
      bitPosition += take;
    }
    values[v] = value;
  }
  return values;
}

struct BlockContext {
  LercImage& image;
  double step;   // twice the maximum error
  float zMax;
};

void readLercBlock(LercReader& reader, const BlockContext& context, int top, int left, int rows, int columns) {
  LercImage& image = context.image;
  const bool masked = !image.mask.empty();
  const auto isValid = [&](std::size_t i) { return !masked || image.mask[i] != 0; };
  std::uint32_t valid = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) valid += isValid(std::size_t(top + r) * image.width + left + c);
  }
  const auto place = [&](auto valueOf) {
    std::uint32_t k = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const std::size_t i = std::size_t(top + r) * image.width + left + c;
        if (isValid(i)) image.values[i] = valueOf(k++);
      }
    }
  };

  const std::uint8_t head = reader.u8();
  const int encoding = head & 0x3f;
  const int offsetType = head >> 6;
  if (encoding > 3) fail("invalid block encoding " + std::to_string(encoding));
  if (encoding == 2) {
    place([](std::uint32_t) { return 0.0f; });
    return;
  }
  if (encoding == 0) {
    const auto raw = reader.take(std::size_t(valid) * 4);
    place([&](std::uint32_t k) {
      std::uint32_t bits = 0;
      for (int b = 3; b >= 0; --b) bits = (bits << 8) | std::to_integer<std::uint8_t>(raw[std::size_t(k) * 4 + b]);
      float value;
      std::memcpy(&value, &bits, 4);
      return value;
    });
    return;
  }
  const double offset = readOffset(reader, offsetType);
  if (encoding == 3) {
    place([&](std::uint32_t) { return static_cast<float>(offset); });
    return;
  }
  const std::uint8_t stuffing = reader.u8();
  const int bits = stuffing & 0x3f;
  std::uint32_t count = 0;
  switch (stuffing >> 6) {
    case 0: count = reader.u32(); break;
    case 1: count = reader.u16(); break;
    case 2: count = reader.u8(); break;
    default: fail("invalid valid-pixel count");
  }
  if (count != valid) fail("block and mask do not match");
  if (bits == 0) {
    place([&](std::uint32_t) { return static_cast<float>(offset); });
    return;
  }
  const std::uint64_t byteCount = (std::uint64_t(bits) * count + 7) / 8;
  const auto data = reader.take(byteCount);
  const double limit = std::ceil((double(context.zMax) - offset) / context.step);
  if (!std::isfinite(limit)) throw ElevationDataError("LERC1 block with a quantisation step of 0");
  const std::vector<std::uint64_t> integers = unstuffLercIntegers(data, bits, count);
  place([&](std::uint32_t k) {
    const double n = static_cast<double>(integers[k]);
    return n < limit ? static_cast<float>(offset + n * context.step) : context.zMax;
  });
}

}  // namespace

LercImage decodeLerc1(std::span<const std::byte> bytes) {
  LercReader reader(bytes);
  const auto identifier = reader.take(10);
  const std::string text(reinterpret_cast<const char*>(identifier.data()), identifier.size());
  if (text != "CntZImage ") {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    fail("bad identifier \"" + (first == std::string::npos ? std::string() : text.substr(first, last - first + 1)) + "\"");
  }
  reader.requireLercBytes(24);
  reader.u32();  // version
  reader.u32();  // image type
  const std::uint32_t height = reader.u32();
  const std::uint32_t width = reader.u32();
  const double maxError = reader.f64();
  if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxLercPixels) {
    fail("implausible size " + std::to_string(width) + "×" + std::to_string(height));
  }
  LercImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  const std::size_t pixels = std::size_t(width) * height;

  reader.requireLercBytes(16);
  const std::uint32_t maskBlocksDown = reader.u32();
  reader.u32();  // mask blocks across
  const std::uint32_t maskBytes = reader.u32();
  const float maskMax = reader.f32();
  std::vector<std::uint8_t> bitMask;
  if (maskBytes > 0) {
    bitMask = readLercMaskRle(reader, maskBytes, (pixels + 7) / 8);
  } else if (maskBlocksDown == 0 && maskMax == 0.0f) {
    bitMask.assign((pixels + 7) / 8, 0);
  }
  if (!bitMask.empty()) {
    image.mask.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) image.mask[i] = (bitMask[i / 8] >> (7 - i % 8)) & 1;
  }

  reader.requireLercBytes(16);
  const std::uint32_t blocksDown = reader.u32();
  const std::uint32_t blocksAcross = reader.u32();
  reader.u32();  // byte count: blocks are read in sequence
  const float zMax = reader.f32();
  if (blocksDown == 0 || blocksAcross == 0) fail("zero block count");
  image.values.assign(pixels, image.mask.empty() ? 0.0f : kLercNoData);

  const BlockContext context{image, 2 * maxError, zMax};
  const std::uint32_t bh = height / blocksDown, bw = width / blocksAcross;
  const std::uint32_t rh = height % blocksDown, rw = width % blocksAcross;
  for (std::uint64_t i = 0; i <= blocksDown; ++i) {
    const std::uint32_t rows = i == blocksDown ? rh : bh;
    if (i == blocksDown && rh == 0) break;
    for (std::uint64_t j = 0; j <= blocksAcross; ++j) {
      const std::uint32_t columns = j == blocksAcross ? rw : bw;
      if (j == blocksAcross && rw == 0) break;
      readLercBlock(reader, context, static_cast<int>(i * bh), static_cast<int>(j * bw), static_cast<int>(rows),
                    static_cast<int>(columns));
    }
  }
  return image;
}

}  // namespace orvane::geodata
