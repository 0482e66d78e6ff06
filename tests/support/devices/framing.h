#pragma once

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <stdexcept>
#include <vector>

namespace orvane::testing::devices {

// Splits a byte stream into commands that end with a terminator (for
// example "#" or "\r\n"); bytes of an unfinished command are kept for the
// next feed.
class LineFramer {
 public:
  explicit LineFramer(QByteArray terminator) : terminator_(std::move(terminator)) {}
  // The complete commands in `bytes` and what was kept before, without
  // their terminators.
  std::vector<QByteArray> feed(const QByteArray& bytes);
  // The bytes of the unfinished command.
  const QByteArray& pending() const { return pending_; }

 private:
  QByteArray terminator_;
  QByteArray pending_;
};

// A length prefix that cannot be read: shorter than the prefix itself or
// beyond the largest packet the protocol allows.
class FramingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a byte stream into packets that start with their total length as a
// little-endian 32-bit number, the prefix included (PTP/IP and similar).
class LengthPrefixedFramer {
 public:
  explicit LengthPrefixedFramer(std::uint32_t largestPacket) : largest_(largestPacket) {}
  // The complete packets, prefix included. Throws FramingError for an
  // impossible length; the stream cannot be read on after that.
  std::vector<QByteArray> feed(const QByteArray& bytes);

 private:
  std::uint32_t largest_;
  QByteArray pending_;
};

// Little-endian fields, as device protocols write them.
void appendUint16Le(QByteArray& out, std::uint16_t value);
void appendUint32Le(QByteArray& out, std::uint32_t value);
// The number at `offset`; throws FramingError when the bytes end before it.
std::uint16_t readUint16Le(const QByteArray& bytes, qsizetype offset);
std::uint32_t readUint32Le(const QByteArray& bytes, qsizetype offset);

}  // namespace orvane::testing::devices
