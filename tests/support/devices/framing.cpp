/*
 * Turns a byte stream that arrives in arbitrary pieces into whole commands or packets, and
 * converts the little-endian numbers inside them. Both framers append to a kept buffer, cut off
 * what is complete and leave the rest for the next feed.
 */
#include "support/devices/framing.h"

#include <string>

namespace orvane::testing::devices {

std::vector<QByteArray> LineFramer::feed(const QByteArray& bytes) {
  pending_ += bytes;
  std::vector<QByteArray> commands;
  qsizetype end;
  // Searching the kept bytes together with the new ones finds a terminator that was split between
  // two feeds. Two terminators in a row give an empty command.
  while ((end = pending_.indexOf(terminator_)) >= 0) {
    commands.push_back(pending_.left(end));
    pending_.remove(0, end + terminator_.size());
  }
  return commands;
}

std::vector<QByteArray> LengthPrefixedFramer::feed(const QByteArray& bytes) {
  pending_ += bytes;
  std::vector<QByteArray> packets;
  while (pending_.size() >= 4) {
    const std::uint32_t length = readUint32Le(pending_, 0);
    // The length counts its own four bytes, so a smaller value could not describe a packet, and 0
    // would never move the loop forward.
    if (length < 4 || length > largest_) {
      throw FramingError("packet length " + std::to_string(length) + " outside 4.." + std::to_string(largest_));
    }
    if (pending_.size() < static_cast<qsizetype>(length)) break;
    packets.push_back(pending_.left(length));
    pending_.remove(0, length);
  }
  return packets;
}

void appendUint16Le(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

// Low half first: 0x12345678 becomes 78 56 34 12.
void appendUint32Le(QByteArray& out, std::uint32_t value) {
  appendUint16Le(out, static_cast<std::uint16_t>(value & 0xFFFF));
  appendUint16Le(out, static_cast<std::uint16_t>(value >> 16));
}

namespace {

std::uint32_t readLe(const QByteArray& bytes, qsizetype offset, int width) {
  if (offset < 0 || offset + width > bytes.size()) {
    throw FramingError(std::to_string(width) + "-byte field at " + std::to_string(offset) + " past the end (" +
                       std::to_string(bytes.size()) + " bytes)");
  }
  std::uint32_t value = 0;
  // Starts at the last byte, the most significant one: 34 12 gives 0x12, then 0x1234.
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

}  // namespace

std::uint16_t readUint16Le(const QByteArray& bytes, qsizetype offset) {
  return static_cast<std::uint16_t>(readLe(bytes, offset, 2));
}

std::uint32_t readUint32Le(const QByteArray& bytes, qsizetype offset) { return readLe(bytes, offset, 4); }

}  // namespace orvane::testing::devices
