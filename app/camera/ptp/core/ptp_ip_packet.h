#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::camera {

// PTP over TCP/IP: every packet is a little-endian length (u32, header
// included) and type (u32), then the payload of its type.
enum class PtpIpPacketType : std::uint32_t {
  initCommandRequest = 1,
  initCommandAck = 2,
  initEventRequest = 3,
  initEventAck = 4,
  initFail = 5,
  operationRequest = 6,
  operationResponse = 7,
  event = 8,
  startData = 9,
  data = 10,
  cancel = 11,
  endData = 12,
  probeRequest = 13,
  probeResponse = 14,
};

inline constexpr std::size_t kPtpIpHeaderSize = 8;
inline constexpr std::uint16_t kPtpIpPort = 15740;
inline constexpr std::uint32_t kPtpIpProtocolVersion = 0x00010000;
// Operation request data-phase field: no data out, or data out.
inline constexpr std::uint32_t kPtpIpNoDataOut = 1;
inline constexpr std::uint32_t kPtpIpDataOut = 2;

using PtpIpGuid = std::array<std::uint8_t, 16>;

// Bytes that are not PTP/IP packets; the message names the source and what
// was wrong.
class PtpIpPacketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PtpIpPacket {
  PtpIpPacketType type = PtpIpPacketType::probeRequest;
  std::vector<std::uint8_t> payload;
};

// The camera's answer to the command channel's init.
struct PtpIpInitCommandAck {
  std::uint32_t connectionNumber = 0;
  PtpIpGuid responderGuid{};
  std::string responderName;  // UTF-8
  std::uint32_t protocolVersion = 0;
};

// An operation response or an event: a code, the transaction id and up to
// five parameters.
struct PtpIpCodeParams {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
};

// The data phase announced by StartData, or one Data/EndData chunk.
struct PtpIpDataHeader {
  std::uint32_t transactionId = 0;
  std::uint64_t totalLength = 0;
};

std::vector<std::uint8_t> encodePtpIpPacket(PtpIpPacketType type, std::span<const std::uint8_t> payload = {});
std::vector<std::uint8_t> ptpIpInitCommandRequest(const PtpIpGuid& guid, const std::string& friendlyName);
std::vector<std::uint8_t> ptpIpInitEventRequest(std::uint32_t connectionNumber);
std::vector<std::uint8_t> ptpIpOperationRequest(bool dataOut, std::uint16_t operation, std::uint32_t transactionId,
                                                const std::vector<std::uint32_t>& parameters);
std::vector<std::uint8_t> ptpIpStartData(std::uint32_t transactionId, std::uint64_t totalLength);
// The EndData packet of an outgoing data phase, with its bytes.
std::vector<std::uint8_t> ptpIpEndData(std::uint32_t transactionId, std::span<const std::uint8_t> bytes);

// Payload readers; each throws PtpIpPacketError naming `source` when the
// payload is too short for its fixed fields.
PtpIpInitCommandAck readPtpIpInitCommandAck(std::span<const std::uint8_t> payload, const std::string& source);
std::uint32_t readPtpIpInitFailReason(std::span<const std::uint8_t> payload, const std::string& source);
PtpIpCodeParams readPtpIpCodeParams(std::span<const std::uint8_t> payload, const std::string& source);
PtpIpDataHeader readPtpIpStartData(std::span<const std::uint8_t> payload, const std::string& source);
// The transaction id of a Data or EndData payload; its bytes follow at 4.
std::uint32_t readPtpIpDataTransactionId(std::span<const std::uint8_t> payload, const std::string& source);

// Cuts packets out of the chunks read from one TCP connection, whatever
// their sizes.
class PtpIpPacketReader {
 public:
  // A camera's largest single packet; longer declared lengths are faults.
  static constexpr std::uint32_t kMaxPacketLength = 256u * 1024u * 1024u;

  explicit PtpIpPacketReader(std::string source) : source_(std::move(source)) {}

  // Throws PtpIpPacketError for a declared length below the header size or
  // above kMaxPacketLength, or an unknown packet type; the reader is then
  // unusable.
  void append(std::span<const std::uint8_t> chunk);
  // The next complete packet, in the order received.
  std::optional<PtpIpPacket> take();

 private:
  void checkHeader() const;

  std::string source_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
};

}  // namespace orvane::camera
