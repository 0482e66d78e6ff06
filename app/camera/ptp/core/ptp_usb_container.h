#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::camera {

// PTP over USB: a container is a little-endian length (u32, header
// included), type (u16: 1 command, 2 data, 3 response, 4 event), code (u16)
// and transaction id (u32), then the parameters or the data.
inline constexpr std::size_t kPtpUsbHeaderSize = 12;
inline constexpr std::uint16_t kPtpUsbCommandBlock = 1;
inline constexpr std::uint16_t kPtpUsbDataBlock = 2;
inline constexpr std::uint16_t kPtpUsbResponseBlock = 3;
inline constexpr std::uint16_t kPtpUsbEventBlock = 4;

// Bytes that are not the container expected; the message names the source
// and what was wrong.
class PtpUsbContainerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A response or event container read back: its code, transaction id and
// parameters.
struct PtpUsbCodeParams {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
};

std::vector<std::uint8_t> ptpUsbCommand(std::uint16_t operation, std::uint32_t transactionId,
                                        const std::vector<std::uint32_t>& parameters);
std::vector<std::uint8_t> ptpUsbData(std::uint16_t operation, std::uint32_t transactionId,
                                     std::span<const std::uint8_t> bytes);

// A response container (type 3) or an event container (type 4); throws
// PtpUsbContainerError naming `source` for another type, a length field
// that disagrees with the bytes, or parameters not in whole 32-bit words.
PtpUsbCodeParams readPtpUsbResponse(std::span<const std::uint8_t> container, const std::string& source);
PtpUsbCodeParams readPtpUsbEvent(std::span<const std::uint8_t> container, const std::string& source);
// The bytes of a data container (type 2); throws as above.
std::vector<std::uint8_t> readPtpUsbDataPayload(std::span<const std::uint8_t> container, const std::string& source);

}  // namespace orvane::camera
