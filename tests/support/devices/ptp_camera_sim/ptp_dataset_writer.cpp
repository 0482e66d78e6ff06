/*
 * Encodes integers, strings and arrays as little-endian bytes in one growing buffer, and decodes
 * single integers from such bytes. The integer writers wider than one byte go through value(),
 * strings and arrays are built from those, and the calls chain in the order the fields take on the
 * wire. readPtpSimValue() gets its width from ptpValueWidth(), so it refuses types without a fixed
 * width.
 */
#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"

#include <QString>

namespace orvane::testing::devices {

PtpDatasetWriter& PtpDatasetWriter::u8(std::uint8_t value) {
  data_.append(static_cast<char>(value));
  return *this;
}

PtpDatasetWriter& PtpDatasetWriter::u16(std::uint16_t value) { return this->value(value, 2); }
PtpDatasetWriter& PtpDatasetWriter::u32(std::uint32_t value) { return this->value(value, 4); }
PtpDatasetWriter& PtpDatasetWriter::u64(std::uint64_t value) { return this->value(static_cast<std::int64_t>(value), 8); }

PtpDatasetWriter& PtpDatasetWriter::value(std::int64_t value, int width) {
  const auto bits = static_cast<std::uint64_t>(value);
  const int written = width > 8 ? 8 : width;
  // Lowest byte first: 0x1234 with width 2 appends 34 12. The loop stops at eight bytes because a
  // shift by 64 or more is undefined.
  for (int byte = 0; byte < written; ++byte) data_.append(static_cast<char>((bits >> (8 * byte)) & 0xFF));
  for (int byte = written; byte < width; ++byte) data_.append('\0');
  return *this;
}

PtpDatasetWriter& PtpDatasetWriter::string(const std::string& text) {
  const std::u16string units = QString::fromStdString(text).toStdU16String();
  if (units.empty()) return u8(0);
  // The count includes the terminator: "AB" becomes 03, 41 00, 42 00, 00 00.
  u8(static_cast<std::uint8_t>(units.size() + 1));
  for (char16_t unit : units) u16(unit);
  return u16(0);
}

PtpDatasetWriter& PtpDatasetWriter::u16Array(const std::vector<std::uint16_t>& values) {
  u32(static_cast<std::uint32_t>(values.size()));
  for (std::uint16_t v : values) u16(v);
  return *this;
}

PtpDatasetWriter& PtpDatasetWriter::u32Array(const std::vector<std::uint32_t>& values) {
  u32(static_cast<std::uint32_t>(values.size()));
  for (std::uint32_t v : values) u32(v);
  return *this;
}

PtpDatasetWriter& PtpDatasetWriter::bytes(const QByteArray& raw) {
  data_.append(raw);
  return *this;
}

int ptpValueWidth(std::uint16_t dataType) {
  // Keeps out array and string types whose low four bits would match a case below, such as 0x4002.
  if (dataType > 0x000A) return 0;
  switch (dataType & 0x0F) {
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
      return 0;
  }
}

bool readPtpSimValue(const QByteArray& bytes, qsizetype offset, std::uint16_t dataType, std::int64_t& value) {
  const int width = ptpValueWidth(dataType);
  // The full width must be there, even for 16-byte types of which the low eight bytes are used. On
  // false, `value` is left untouched.
  if (width == 0 || offset < 0 || offset + width > bytes.size()) return false;
  std::uint64_t bits = 0;
  const int read = width > 8 ? 8 : width;
  for (int byte = read - 1; byte >= 0; --byte) bits = bits << 8 | static_cast<std::uint8_t>(bytes[offset + byte]);
  // The odd type codes are the signed ones. Eight bytes already fill the result, so they need no
  // sign extension.
  const bool isSigned = (dataType & 1) == 1 && width < 8;
  // Type 3 with bytes FE FF gives 0xFFFE; its top bit is set, so the upper 48 bits are filled and
  // the result is -2.
  if (isSigned && (bits >> (8 * width - 1)) != 0) bits |= ~std::uint64_t{0} << (8 * width);
  value = static_cast<std::int64_t>(bits);
  return true;
}

}  // namespace orvane::testing::devices
