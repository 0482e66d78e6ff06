/*
 * Builds and reads PTP containers as little-endian bytes: a header of length, type, code and
 * transaction id, then the payload. PtpContainerReader gathers chunks, however they are split, and
 * cuts out whole containers by their declared length. PtpTransactionReply feeds it and sorts what
 * comes out into data and response until the reply is complete. A length or type that does not fit
 * ends in a PtpContainerError.
 */
#include "host/core/ptp_container.h"

namespace orvane::host {

namespace {

// The caller makes sure that 4 bytes lie at `at`. Each byte is widened before its shift, since a
// byte promoted to int and shifted by 24 could run into the sign bit.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

constexpr std::uint32_t kUnknownLength = 0xFFFFFFFF;

}  // namespace

// Gives the code's bytes in the order they are sent, low byte first: code 0x1002 reads "0210". A
// command under 8 bytes gives an empty text.
std::string ptpOpcodeText(std::span<const std::uint8_t> command) {
  if (command.size() < 8) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t at : {std::size_t{6}, std::size_t{7}}) {
    text += kDigits[command[at] >> 4];
    text += kDigits[command[at] & 0x0F];
  }
  return text;
}

std::optional<PtpContainerHeader> readPtpContainerHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPtpContainerHeaderSize) return std::nullopt;
  return PtpContainerHeader{readU32(bytes, 0), readU16(bytes, 4), readU16(bytes, 6), readU32(bytes, 8)};
}

std::vector<std::uint8_t> makePtpContainer(PtpContainerType type, std::uint16_t code, std::uint32_t transactionId,
                                           const std::vector<std::uint32_t>& parameters) {
  std::vector<std::uint8_t> out;
  out.reserve(kPtpContainerHeaderSize + 4 * parameters.size());
  // The length counts the header too: two parameters give 12 + 4 * 2 = 20.
  appendU32(out, static_cast<std::uint32_t>(kPtpContainerHeaderSize + 4 * parameters.size()));
  appendU16(out, static_cast<std::uint16_t>(type));
  appendU16(out, code);
  appendU32(out, transactionId);
  for (std::uint32_t parameter : parameters) appendU32(out, parameter);
  return out;
}

void PtpContainerReader::append(std::span<const std::uint8_t> chunk) {
  // Drop what was taken before growing, so a long transfer of many
  // containers keeps only the unfinished one.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
  checkHeader();
}

// Judges the container at start_ as soon as its 4 length bytes are there, so a bad length is
// refused before its payload is gathered. With fewer bytes there is nothing to judge yet.
void PtpContainerReader::checkHeader() const {
  const std::span<const std::uint8_t> rest(buffer_.data() + start_, buffer_.size() - start_);
  if (rest.size() < 4) return;
  const std::uint32_t length = readU32(rest, 0);
  // Tested before the limit, so that this value gets its own message whatever maxLength_ is.
  if (length == kUnknownLength) {
    throw PtpContainerError(source_ + ": a container of unknown length (4 GB or more) is not supported");
  }
  if (length > maxLength_) {
    throw PtpContainerError(source_ + ": a container declares " + std::to_string(length) + " bytes, more than the " +
                            std::to_string(maxLength_) + " it can carry");
  }
  // The callers rely on this: a length of 0 would make take() hand out empty containers without
  // moving on, and PtpTransactionReply::append reads the header of a taken container without
  // testing that there is one.
  if (length < kPtpContainerHeaderSize) {
    throw PtpContainerError(source_ + ": a container declares " + std::to_string(length) +
                            " bytes, less than its 12-byte header");
  }
}

std::optional<std::vector<std::uint8_t>> PtpContainerReader::take() {
  // append judged only the container then at the front. After a take, the next one in the buffer
  // has not been checked yet.
  checkHeader();
  const std::span<const std::uint8_t> rest(buffer_.data() + start_, buffer_.size() - start_);
  if (rest.size() < 4) return std::nullopt;
  const std::uint32_t length = readU32(rest, 0);
  if (rest.size() < length) return std::nullopt;
  std::vector<std::uint8_t> container(rest.begin(), rest.begin() + length);
  // Moving start_ rather than erasing spares a shift of the buffer for each container when one
  // chunk brings several.
  start_ += length;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return container;
}

void PtpTransactionReply::append(std::span<const std::uint8_t> chunk) {
  // Bytes that come after a complete reply are ignored.
  if (complete()) return;
  reader_.append(chunk);
  while (!complete()) {
    std::optional<std::vector<std::uint8_t>> container = reader_.take();
    // The container is still unfinished; its bytes stay in the reader until the next chunk.
    if (!container) return;
    const std::uint16_t type = readPtpContainerHeader(*container)->type;
    // A second data container fails this test and ends in the throw below, as does a type that is
    // neither data nor response.
    if (type == static_cast<std::uint16_t>(PtpContainerType::data) && !inData_) {
      inData_ = std::move(container);
    } else if (type == static_cast<std::uint16_t>(PtpContainerType::response)) {
      response_ = std::move(container);
    } else {
      throw PtpContainerError(source_ + ": a container of type " + std::to_string(type) +
                              " where a data or response container belongs");
    }
  }
}

}  // namespace orvane::host
