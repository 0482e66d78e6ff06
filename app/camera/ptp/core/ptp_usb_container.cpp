/*
 * Builds and checks PTP containers for USB, where command, data, response and event share one
 * header of length, type, code and transaction id. The builders compute the total length first,
 * because it leads the container, and then append parameters or data. The readers pass through
 * checkContainer, which throws PtpUsbContainerError unless size, length field and type all agree.
 * They expect exactly one whole container per call.
 */
#include "camera/ptp/core/ptp_usb_container.h"

#include "camera/ptp/core/ptp_bytes.h"

namespace orvane::camera {

namespace {

// The length is that of the finished container, not of the header. It also sizes the reservation,
// so what the caller appends causes no reallocation.
std::vector<std::uint8_t> header(std::uint32_t length, std::uint16_t type, std::uint16_t code,
                                 std::uint32_t transactionId) {
  std::vector<std::uint8_t> out;
  out.reserve(length);
  putPtpU32(out, length);
  putPtpU16(out, type);
  putPtpU16(out, code);
  putPtpU32(out, transactionId);
  return out;
}

const char* typeName(std::uint16_t type) {
  switch (type) {
    case kPtpUsbCommandBlock:
      return "command";
    case kPtpUsbDataBlock:
      return "data";
    case kPtpUsbResponseBlock:
      return "response";
    case kPtpUsbEventBlock:
      return "event";
    default:
      return "unknown";
  }
}

// Checks the header of a container expected to be of `type`.
void checkContainer(std::span<const std::uint8_t> container, std::uint16_t type, const std::string& source) {
  // Must come first: the length, type, code and id are read below and in readCodeParams without
  // bounds checks.
  if (container.size() < kPtpUsbHeaderSize) {
    throw PtpUsbContainerError(source + ": " + std::to_string(container.size()) + " bytes, shorter than a " +
                               typeName(type) + " container header");
  }
  const std::uint32_t length = ptpU32At(container, 0);
  // Equality is required, so both a short transfer and extra bytes behind the container are
  // refused.
  if (length != container.size()) {
    throw PtpUsbContainerError(source + ": length field " + std::to_string(length) + " but " +
                               std::to_string(container.size()) + " bytes came");
  }
  const auto found = static_cast<std::uint16_t>(container[4] | container[5] << 8);
  // The message names both kinds, which shows, for example, a response that arrived where data was
  // due.
  if (found != type) {
    throw PtpUsbContainerError(source + ": a " + typeName(found) + " container (type " + std::to_string(found) +
                               ") where a " + typeName(type) + " container belongs");
  }
}

PtpUsbCodeParams readCodeParams(std::span<const std::uint8_t> container, std::uint16_t type,
                                const std::string& source) {
  checkContainer(container, type, source);
  // The size is at least the header here, so the subtraction cannot wrap. Whole words are required
  // because the loop below reads four bytes at a time and would otherwise run past the end.
  if ((container.size() - kPtpUsbHeaderSize) % 4 != 0) {
    throw PtpUsbContainerError(source + ": " + std::to_string(container.size() - kPtpUsbHeaderSize) +
                               " parameter bytes, not whole 32-bit words");
  }
  PtpUsbCodeParams read;
  read.code = static_cast<std::uint16_t>(container[6] | container[7] << 8);
  read.transactionId = ptpU32At(container, 8);
  // Takes as many parameters as the container holds; a bare header gives an empty list.
  for (std::size_t at = kPtpUsbHeaderSize; at < container.size(); at += 4) read.parameters.push_back(ptpU32At(container, at));
  return read;
}

}  // namespace

std::vector<std::uint8_t> ptpUsbCommand(std::uint16_t operation, std::uint32_t transactionId,
                                        const std::vector<std::uint32_t>& parameters) {
  // Each parameter adds four bytes; the count itself is not sent, and the reader derives it from
  // the length.
  const auto length = static_cast<std::uint32_t>(kPtpUsbHeaderSize + 4 * parameters.size());
  std::vector<std::uint8_t> out = header(length, kPtpUsbCommandBlock, operation, transactionId);
  for (const std::uint32_t parameter : parameters) putPtpU32(out, parameter);
  return out;
}

std::vector<std::uint8_t> ptpUsbData(std::uint16_t operation, std::uint32_t transactionId,
                                     std::span<const std::uint8_t> bytes) {
  const auto length = static_cast<std::uint32_t>(kPtpUsbHeaderSize + bytes.size());
  std::vector<std::uint8_t> out = header(length, kPtpUsbDataBlock, operation, transactionId);
  // The data goes into this one container whole, behind a header that repeats the operation code
  // and transaction id.
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

PtpUsbCodeParams readPtpUsbResponse(std::span<const std::uint8_t> container, const std::string& source) {
  return readCodeParams(container, kPtpUsbResponseBlock, source);
}

PtpUsbCodeParams readPtpUsbEvent(std::span<const std::uint8_t> container, const std::string& source) {
  return readCodeParams(container, kPtpUsbEventBlock, source);
}

std::vector<std::uint8_t> readPtpUsbDataPayload(std::span<const std::uint8_t> container, const std::string& source) {
  checkContainer(container, kPtpUsbDataBlock, source);
  // Copies the bytes, so the result does not depend on the container's storage; a bare header
  // gives an empty payload.
  return {container.begin() + kPtpUsbHeaderSize, container.end()};
}

}  // namespace orvane::camera
