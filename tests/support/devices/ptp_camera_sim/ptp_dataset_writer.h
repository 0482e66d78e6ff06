#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::testing::devices {

// Builds the little-endian datasets a PTP camera answers (DeviceInfo,
// ObjectInfo, property descriptors, vendor records).
class PtpDatasetWriter {
 public:
  PtpDatasetWriter& u8(std::uint8_t value);
  PtpDatasetWriter& u16(std::uint16_t value);
  PtpDatasetWriter& u32(std::uint32_t value);
  PtpDatasetWriter& u64(std::uint64_t value);
  // `width` bytes of `value` (1, 2, 4, 8; 16 writes the value and 8 zero
  // bytes).
  PtpDatasetWriter& value(std::int64_t value, int width);
  // A PTP string: the count of UTF-16 units with the terminator (a single 0
  // for the empty string), then the units.
  PtpDatasetWriter& string(const std::string& text);
  PtpDatasetWriter& u16Array(const std::vector<std::uint16_t>& values);
  PtpDatasetWriter& u32Array(const std::vector<std::uint32_t>& values);
  PtpDatasetWriter& bytes(const QByteArray& raw);

  const QByteArray& data() const { return data_; }
  qsizetype size() const { return data_.size(); }

 private:
  QByteArray data_;
};

// The value width of a PTP data type (by its low four bits); 0 for strings
// and other types without a fixed width.
int ptpValueWidth(std::uint16_t dataType);
// The value of `width` bytes at `offset`, signed for the signed types;
// none when the bytes end first.
bool readPtpSimValue(const QByteArray& bytes, qsizetype offset, std::uint16_t dataType, std::int64_t& value);

}  // namespace orvane::testing::devices
