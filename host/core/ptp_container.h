#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::host {

// The container layout of PTP over USB: a little-endian header of length
// (u32, header included), type (u16), code (u16) and transaction id (u32),
// then the parameters or the payload.
inline constexpr std::size_t kPtpContainerHeaderSize = 12;
// An event carries at most three parameters.
inline constexpr std::uint32_t kPtpEventContainerMaxSize = kPtpContainerHeaderSize + 3 * 4;

enum class PtpContainerType : std::uint16_t { command = 1, data = 2, response = 3, event = 4 };

inline constexpr std::uint16_t kPtpOpenSession = 0x1002;
inline constexpr std::uint16_t kPtpCloseSession = 0x1003;
inline constexpr std::uint16_t kPtpResponseOk = 0x2001;
inline constexpr std::uint16_t kPtpSessionAlreadyOpen = 0x201E;

struct PtpContainerHeader {
  std::uint32_t length = 0;
  std::uint16_t type = 0;
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
};

// Bytes that cannot be read as containers; the message names the source
// and what was wrong.
class PtpContainerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operation-code field of a command (bytes 6 and 7), each byte as two
// lower-case hexadecimal digits in byte order; empty for fewer than 8 bytes.
std::string ptpOpcodeText(std::span<const std::uint8_t> command);

// The header at the start of `bytes`; none when fewer than 12 bytes.
std::optional<PtpContainerHeader> readPtpContainerHeader(std::span<const std::uint8_t> bytes);

// A container of `type` with `code`, `transactionId` and the 32-bit
// parameters as payload.
std::vector<std::uint8_t> makePtpContainer(PtpContainerType type, std::uint16_t code, std::uint32_t transactionId,
                                           const std::vector<std::uint32_t>& parameters = {});

// Cuts the containers out of the chunks read from a pipe, whatever their
// sizes: a container may span several chunks and a chunk may end one and
// begin the next. Each container's length field says where it ends.
class PtpContainerReader {
 public:
  // `source` names the pipe in error messages ("PTP bulk-in"); `maxLength`
  // is the longest container the pipe can carry.
  explicit PtpContainerReader(std::string source, std::uint32_t maxLength = 0xFFFFFFFE)
      : source_(std::move(source)), maxLength_(maxLength) {}

  // Throws PtpContainerError when a header declares a length shorter than the
  // header itself, longer than `maxLength`, or the "unknown length" value
  // 0xFFFFFFFF (a data phase of 4 GB or more); the reader is then unusable.
  void append(std::span<const std::uint8_t> chunk);
  // The next complete container, in the order received.
  std::optional<std::vector<std::uint8_t>> take();
  // The bytes of a container begun but not finished.
  std::size_t pendingBytes() const { return buffer_.size() - start_; }

 private:
  void checkHeader() const;

  std::string source_;
  std::uint32_t maxLength_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
};

// The containers that follow a command on bulk-in, fed with the chunks as
// read: the data-in container when the operation has a data phase, then the
// response, which ends the transaction. Zero-length chunks (the packet that
// ends a container filling its last packet) change nothing.
class PtpTransactionReply {
 public:
  explicit PtpTransactionReply(std::string source) : source_(source), reader_(std::move(source)) {}

  // Throws PtpContainerError for a container that cannot be read, a second
  // data container, or one of another type than data or response.
  void append(std::span<const std::uint8_t> chunk);
  bool complete() const { return response_.has_value(); }
  // None when no data phase came.
  std::optional<std::vector<std::uint8_t>>& inData() { return inData_; }
  std::optional<std::vector<std::uint8_t>>& response() { return response_; }

 private:
  std::string source_;
  PtpContainerReader reader_;
  std::optional<std::vector<std::uint8_t>> inData_;
  std::optional<std::vector<std::uint8_t>> response_;
};

}  // namespace orvane::host
