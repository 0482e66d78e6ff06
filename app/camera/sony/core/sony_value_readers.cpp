#include "camera/sony/core/sony_value_readers.h"

#include <stdexcept>

#include "base/unicode_text.h"
#include "camera/ptp/core/ptp_bytes.h"
#include "camera/ptp/core/ptp_prop_desc.h"

namespace orvane::camera {

namespace {

// UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD rather than
// malformed output.
std::string utf16ToUtf8(std::span<const std::uint8_t> data, std::size_t offset, std::size_t units, bool dropZeros) {
  std::string out;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t unit = data[offset + 2 * i] | (data[offset + 2 * i + 1] << 8);
    if (unit == 0 && dropZeros) continue;
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
      const char32_t low = data[offset + 2 * i + 2] | (data[offset + 2 * i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        base::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
    base::appendUtf8(out, unit);
  }
  return out;
}

}  // namespace

std::size_t sonyTypeWidth(std::uint16_t dataType) { return ptpValueWidth(dataType).value_or(1); }

std::int64_t readSonyValue(std::span<const std::uint8_t> data, std::size_t offset, std::size_t width) {
  if (offset > data.size() || width > data.size() - offset) {
    throw std::out_of_range("value of " + std::to_string(width) + " bytes at offset " + std::to_string(offset) +
                            " runs past " + std::to_string(data.size()) + " bytes");
  }
  if (width != 1 && width != 2 && width != 4 && width != 8) return 0;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
  return static_cast<std::int64_t>(value);
}

std::optional<SonyStringRead> readSonyStringValue(std::span<const std::uint8_t> data, std::size_t offset) {
  SonyStringRead read{offset, {}};
  for (int which = 0; which < 2; ++which) {
    if (read.offsetAfter >= data.size()) return std::nullopt;
    const std::size_t units = data[read.offsetAfter];
    if (read.offsetAfter + 1 + 2 * units > data.size()) return std::nullopt;
    read.text = utf16ToUtf8(data, read.offsetAfter + 1, units, true);
    read.offsetAfter += 1 + 2 * units;
  }
  return read;
}

bool looksLikePropertyHeader(std::span<const std::uint8_t> data, std::size_t offset) {
  if (offset + 6 > data.size()) return false;
  const std::uint16_t code = ptpU16At(data, offset);
  const std::uint16_t type = ptpU16At(data, offset + 2);
  const bool codeOk = (code >= 0x5000 && code <= 0x5FFF) || (code >= 0xD000 && code <= 0xDFFF);
  const bool typeOk = (type >= 1 && type <= 10) || (type >= 0x4001 && type <= 0x400A) || type == 0xFFFF;
  return codeOk && typeOk && data[offset + 4] <= 2 && data[offset + 5] <= 2;
}

std::optional<SonyStringRead> readObjectInfoString(std::span<const std::uint8_t> data, std::size_t offset) {
  if (offset >= data.size()) return std::nullopt;
  const std::size_t units = data[offset];
  if (offset + 1 + 2 * units > data.size()) return std::nullopt;
  if (units == 0) return SonyStringRead{offset + 1, {}};
  return SonyStringRead{offset + 1 + 2 * units, utf16ToUtf8(data, offset + 1, units - 1, false)};
}

}  // namespace orvane::camera
