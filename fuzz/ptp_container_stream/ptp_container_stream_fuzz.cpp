// Fuzzes the cutting of PTP containers out of a camera's bulk-in and
// interrupt-in transfers: the first byte picks the transfer size, the rest is
// what the camera sent. The reader only ever answers whole containers of the
// length their header declares, in order, or throws PtpContainerError, and it
// keeps no more than one unfinished container. The opcode text is empty or
// four lower-case hexadecimal digits. Read as a command's reply, the same
// transfers end only with a response, after at most one data container.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "host/core/ptp_container.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::host;
  if (size == 0) return 0;
  const std::size_t chunk = static_cast<std::size_t>(data[0]) + 1;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  const std::string opcode = ptpOpcodeText(stream);
  if (!(opcode.empty() && stream.size() < 8) && opcode.size() != 4) orvane::fuzz::finding("an opcode text of another size");
  for (char c : opcode) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) orvane::fuzz::finding("an opcode text with a non-hex digit");
  }

  PtpContainerReader reader("PTP bulk-in");
  std::size_t taken = 0;
  try {
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      reader.append(stream.subspan(at, std::min(chunk, stream.size() - at)));
      while (auto container = reader.take()) {
        const auto header = readPtpContainerHeader(*container);
        if (!header || header->length != container->size()) orvane::fuzz::finding("a container not of its length");
        for (std::size_t i = 0; i < container->size(); ++i) {
          if ((*container)[i] != stream[taken + i]) orvane::fuzz::finding("a container not as received");
        }
        taken += container->size();
      }
      if (taken + reader.pendingBytes() != std::min(at + chunk, stream.size())) {
        orvane::fuzz::finding("bytes lost or invented between transfers");
      }
    }
  } catch (const PtpContainerError&) {
  }

  // The same transfers as a command's reply: complete only with a response,
  // and a data phase only of data.
  PtpTransactionReply reply("PTP bulk-in");
  try {
    for (std::size_t at = 0; at < stream.size() && !reply.complete(); at += chunk) {
      reply.append(stream.subspan(at, std::min(chunk, stream.size() - at)));
    }
  } catch (const PtpContainerError&) {
  }
  if (reply.complete() && readPtpContainerHeader(*reply.response())->type != 3) {
    orvane::fuzz::finding("a reply ended by a container other than a response");
  }
  if (reply.inData() && readPtpContainerHeader(*reply.inData())->type != 2) {
    orvane::fuzz::finding("a data phase that is not a data container");
  }
  return 0;
}
