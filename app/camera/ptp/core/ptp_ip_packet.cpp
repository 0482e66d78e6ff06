/*
 * Builds outgoing PTP/IP packets, decodes the payloads of incoming ones and cuts a TCP byte stream
 * into packets. Each builder lays out its payload and passes it to encodePtpIpPacket, which puts
 * the header in front. On the way in, chunks go through append, and take is called until it
 * returns none; the payload then goes to the reader for its type. The payload readers check the
 * minimum size before touching a byte, because the integer helpers do not.
 */
#include "camera/ptp/core/ptp_ip_packet.h"

#include "camera/ptp/core/ptp_bytes.h"

#include <algorithm>

namespace orvane::camera {

namespace {

// Guards the unchecked reads that follow it. A longer payload passes, so optional or trailing
// bytes are left to the caller.
void need(std::span<const std::uint8_t> payload, std::size_t size, const char* what, const std::string& source) {
  if (payload.size() < size) {
    throw PtpIpPacketError(source + ": " + what + " of " + std::to_string(payload.size()) + " bytes, needs " +
                           std::to_string(size));
  }
}

// UTF-16LE units up to a terminator as UTF-8 (the names at the init are
// short; anything outside the Basic Multilingual Plane reads as U+FFFD).
std::string nameFrom(std::span<const std::uint8_t> bytes, std::size_t& at, std::size_t end) {
  std::string text;
  // Needs at <= end, or the unsigned difference wraps. A single odd byte at the end is not
  // consumed.
  while (end - at >= 2) {
    const std::uint16_t unit = ptpU16At(bytes, at);
    // Advanced before the terminator test, so the caller's offset ends up behind the terminator,
    // where the next field starts.
    at += 2;
    if (unit == 0) break;
    // Each surrogate is replaced separately, so a pair gives two U+FFFD. No code point here then
    // needs more than three UTF-8 bytes.
    const std::uint32_t point = unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit;
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | point >> 6);
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | point >> 12);
      text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return text;
}

// UTF-8 text as UTF-16LE units with a terminator; a byte that does not
// begin a whole two- or three-byte sequence passes as one unit.
void putName(std::vector<std::uint8_t>& out, const std::string& text) {
  const auto byteAt = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const auto continues = [&](std::size_t i) { return i < text.size() && (byteAt(i) & 0xC0) == 0x80; };
  for (std::size_t i = 0; i < text.size();) {
    const std::uint8_t lead = byteAt(i);
    if (lead >= 0xC0 && lead < 0xE0 && continues(i + 1)) {
      // C3 A9 gives 3 << 6 | 0x29 = 0xE9, written as E9 00.
      putPtpU16(out, static_cast<std::uint16_t>((lead & 0x1F) << 6 | (byteAt(i + 1) & 0x3F)));
      i += 2;
    } else if (lead >= 0xE0 && lead < 0xF0 && continues(i + 1) && continues(i + 2)) {
      putPtpU16(out, static_cast<std::uint16_t>((lead & 0x0F) << 12 | (byteAt(i + 1) & 0x3F) << 6 | (byteAt(i + 2) & 0x3F)));
      i += 3;
    } else {
      putPtpU16(out, lead);
      ++i;
    }
  }
  // Written for an empty name too, since the reader finds the end of the name only by this zero
  // unit.
  putPtpU16(out, 0);
}

}  // namespace

std::vector<std::uint8_t> encodePtpIpPacket(PtpIpPacketType type, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> packet;
  packet.reserve(kPtpIpHeaderSize + payload.size());
  // The length counts the header itself: a payload of 4 bytes is announced as 12.
  putPtpU32(packet, static_cast<std::uint32_t>(kPtpIpHeaderSize + payload.size()));
  putPtpU32(packet, static_cast<std::uint32_t>(type));
  packet.insert(packet.end(), payload.begin(), payload.end());
  return packet;
}

std::vector<std::uint8_t> ptpIpInitCommandRequest(const PtpIpGuid& guid, const std::string& friendlyName) {
  // The GUID has a fixed size and comes first; the version follows a name of variable length, so
  // it has no fixed offset.
  std::vector<std::uint8_t> payload(guid.begin(), guid.end());
  putName(payload, friendlyName);
  putPtpU32(payload, kPtpIpProtocolVersion);
  return encodePtpIpPacket(PtpIpPacketType::initCommandRequest, payload);
}

std::vector<std::uint8_t> ptpIpInitEventRequest(std::uint32_t connectionNumber) {
  std::vector<std::uint8_t> payload;
  putPtpU32(payload, connectionNumber);
  return encodePtpIpPacket(PtpIpPacketType::initEventRequest, payload);
}

std::vector<std::uint8_t> ptpIpOperationRequest(bool dataOut, std::uint16_t operation, std::uint32_t transactionId,
                                                const std::vector<std::uint32_t>& parameters) {
  std::vector<std::uint8_t> payload;
  putPtpU32(payload, dataOut ? kPtpIpDataOut : kPtpIpNoDataOut);
  putPtpU16(payload, operation);
  putPtpU32(payload, transactionId);
  // No parameter count is sent; the packet length implies it. Two parameters make a payload of 4 +
  // 2 + 4 + 8 = 18 bytes.
  for (const std::uint32_t parameter : parameters) putPtpU32(payload, parameter);
  return encodePtpIpPacket(PtpIpPacketType::operationRequest, payload);
}

std::vector<std::uint8_t> ptpIpStartData(std::uint32_t transactionId, std::uint64_t totalLength) {
  std::vector<std::uint8_t> payload;
  putPtpU32(payload, transactionId);
  // The size of the whole data phase, not of this packet, whose payload is always 4 + 8 = 12
  // bytes.
  putPtpU64(payload, totalLength);
  return encodePtpIpPacket(PtpIpPacketType::startData, payload);
}

std::vector<std::uint8_t> ptpIpEndData(std::uint32_t transactionId, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> payload;
  payload.reserve(4 + bytes.size());
  putPtpU32(payload, transactionId);
  payload.insert(payload.end(), bytes.begin(), bytes.end());
  return encodePtpIpPacket(PtpIpPacketType::endData, payload);
}

PtpIpInitCommandAck readPtpIpInitCommandAck(std::span<const std::uint8_t> payload, const std::string& source) {
  // Only the connection number and the GUID are mandatory; the name and the version may be absent.
  need(payload, 4 + 16, "InitCommandAck", source);
  PtpIpInitCommandAck ack;
  ack.connectionNumber = ptpU32At(payload, 0);
  std::copy_n(payload.begin() + 4, 16, ack.responderGuid.begin());
  std::size_t at = 20;
  ack.responderName = nameFrom(payload, at, payload.size());
  // After a payload that ends with the name, the version keeps its default of 0.
  if (payload.size() - at >= 4) ack.protocolVersion = ptpU32At(payload, at);
  return ack;
}

std::uint32_t readPtpIpInitFailReason(std::span<const std::uint8_t> payload, const std::string& source) {
  need(payload, 4, "InitFail", source);
  return ptpU32At(payload, 0);
}

PtpIpCodeParams readPtpIpCodeParams(std::span<const std::uint8_t> payload, const std::string& source) {
  need(payload, 6, "response or event", source);
  PtpIpCodeParams read;
  read.code = ptpU16At(payload, 0);
  read.transactionId = ptpU32At(payload, 2);
  // The offset moves on only after four bytes were there, so it never passes the size and the
  // subtraction cannot wrap. One to three leftover bytes and anything after the fifth parameter
  // are ignored.
  for (std::size_t at = 6; payload.size() - at >= 4 && read.parameters.size() < 5; at += 4) {
    read.parameters.push_back(ptpU32At(payload, at));
  }
  return read;
}

PtpIpDataHeader readPtpIpStartData(std::span<const std::uint8_t> payload, const std::string& source) {
  need(payload, 12, "StartData", source);
  // The 64-bit length is put together from two 32-bit halves, the low one first.
  return {ptpU32At(payload, 0), static_cast<std::uint64_t>(ptpU32At(payload, 4)) |
                                 static_cast<std::uint64_t>(ptpU32At(payload, 8)) << 32};
}

std::uint32_t readPtpIpDataTransactionId(std::span<const std::uint8_t> payload, const std::string& source) {
  need(payload, 4, "Data", source);
  return ptpU32At(payload, 0);
}

void PtpIpPacketReader::append(std::span<const std::uint8_t> chunk) {
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
  // Checked as soon as the header is there, so a bad length fails at once instead of waiting for
  // bytes that may never come.
  checkHeader();
}

void PtpIpPacketReader::checkHeader() const {
  // With fewer than eight bytes nothing can be judged yet; the next append checks again.
  if (buffer_.size() - start_ < kPtpIpHeaderSize) return;
  const std::span<const std::uint8_t> head(buffer_.data() + start_, kPtpIpHeaderSize);
  const std::uint32_t length = ptpU32At(head, 0);
  const std::uint32_t type = ptpU32At(head, 4);
  // The lower limit also protects take, where a length below 8 would put the payload's end before
  // its start. Exactly 8 is a valid packet without payload.
  if (length < kPtpIpHeaderSize || length > kMaxPacketLength) {
    throw PtpIpPacketError(source_ + ": packet length " + std::to_string(length) + " outside 8.." +
                           std::to_string(kMaxPacketLength));
  }
  if (type < 1 || type > 14) throw PtpIpPacketError(source_ + ": unknown packet type " + std::to_string(type));
}

// Relies on the header at the front having passed checkHeader, either in append or at the end of
// the previous take, so neither length nor type is tested again.
std::optional<PtpIpPacket> PtpIpPacketReader::take() {
  if (buffer_.size() - start_ < kPtpIpHeaderSize) return std::nullopt;
  const std::span<const std::uint8_t> head(buffer_.data() + start_, kPtpIpHeaderSize);
  const std::uint32_t length = ptpU32At(head, 0);
  // The body is still incomplete; nothing is consumed, and a later call starts from the same
  // header.
  if (buffer_.size() - start_ < length) return std::nullopt;
  PtpIpPacket packet;
  packet.type = static_cast<PtpIpPacketType>(ptpU32At(head, 4));
  packet.payload.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + kPtpIpHeaderSize),
                        buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + length));
  start_ += length;
  // Drop what was taken once it outweighs what waits, so the buffer stays small.
  if (start_ > buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  // The following packet may have arrived in the same chunk, and its header is now at the front
  // for the first time, so this call can throw as well.
  checkHeader();
  return packet;
}

}  // namespace orvane::camera
