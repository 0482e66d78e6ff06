/*
 * Decodes single little-endian values and whole property descriptors. parsePtpPropDesc takes the
 * width from ptpValueWidth, derives the offsets from it and reads each value through readPtpValue.
 * A missing or cut-off enumeration does not cost the caller the current value.
 */
#include "camera/ptp/core/ptp_prop_desc.h"

namespace orvane::camera {

namespace {

std::uint64_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  // Runs from the highest byte down: 34 12 first gives 0x12, then 0x1234.
  for (std::size_t i = width; i > 0; --i) value = value << 8 | bytes[offset + i - 1];
  return value;
}

}  // namespace

std::optional<std::size_t> ptpValueWidth(std::uint16_t dataType) {
  // Masking gives 0x4004 a width of two, although readPtpValue, which compares the full type,
  // reads 0 for it.
  switch (dataType & 0xF) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
      return 4;
    case 7:
    case 8:
      return 8;
    case 9:
    case 10:
      return 16;
    default:
      return std::nullopt;
  }
}

std::int64_t readPtpValue(std::span<const std::uint8_t> bytes, std::size_t offset, std::uint16_t dataType) {
  std::size_t width = 0;
  switch (dataType) {
    case 0x0001:
    case 0x0002:
      width = 1;
      break;
    case 0x0003:
    case 0x0004:
      width = 2;
      break;
    case 0x0005:
    case 0x0006:
      width = 4;
      break;
    case 0x0007:
    case 0x0008:
      width = 8;
      break;
    default:
      return 0;
  }
  if (offset > bytes.size() || bytes.size() - offset < width) return 0;
  const std::uint64_t raw = littleEndian(bytes, offset, width);
  switch (dataType) {
    case 0x0001:
      // The narrowing cast restores the sign: a byte FF is -1 here but 255 as type 0x0002.
      return static_cast<std::int8_t>(raw);
    case 0x0003:
      return static_cast<std::int16_t>(raw);
    case 0x0005:
      return static_cast<std::int32_t>(raw);
    default:
      // Unsigned 64-bit values above the signed maximum come out negative.
      return static_cast<std::int64_t>(raw);
  }
}

std::optional<PtpPropDesc> parsePtpPropDesc(std::span<const std::uint8_t> bytes) {
  // Five fixed bytes plus two values of at least one byte each.
  if (bytes.size() < 7) return std::nullopt;
  PtpPropDesc desc;
  desc.dataType = static_cast<std::uint16_t>(littleEndian(bytes, 2, 2));
  desc.getSet = bytes[4];
  const std::optional<std::size_t> width = ptpValueWidth(desc.dataType);
  if (!width) return std::nullopt;
  const std::size_t w = *width;
  if (bytes.size() < 5 + 2 * w) return std::nullopt;
  // The factory default stands at 5 and is skipped. For a two-byte type the current value is at 7,
  // the form byte at 9, the count at 10 and the values from 12.
  desc.current = readPtpValue(bytes, 5 + w, desc.dataType);
  const std::size_t formOffset = 5 + 2 * w;
  if (bytes.size() < formOffset + 3 || bytes[formOffset] != 2) return desc;
  const std::size_t count = littleEndian(bytes, formOffset + 1, 2);
  const std::size_t valuesOffset = formOffset + 3;
  // Compares whole values that fit with the count, before anything is reserved or read.
  if ((bytes.size() - valuesOffset) / w < count) return desc;
  desc.enumeration.reserve(count);
  for (std::size_t i = 0; i < count; ++i) desc.enumeration.push_back(readPtpValue(bytes, valuesOffset + i * w, desc.dataType));
  return desc;
}

}  // namespace orvane::camera
