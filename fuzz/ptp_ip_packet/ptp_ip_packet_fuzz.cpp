// Fuzzes the PTP/IP packet reader with what a camera (or anything on its
// port) sends: the bytes are cut into packets in uneven chunks and each
// packet read by the reader of its type. Faults must be PtpIpPacketError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "camera/ptp/core/ptp_ip_packet.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::camera;
  PtpIpPacketReader reader("fuzzed camera");
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    for (std::size_t at = 0, chunk = 1; at < size; at += chunk, chunk = chunk * 3 % 17 + 1) {
      reader.append(bytes.subspan(at, std::min(chunk, size - at)));
      while (auto packet = reader.take()) {
        try {
          switch (packet->type) {
            case PtpIpPacketType::initCommandAck:
              readPtpIpInitCommandAck(packet->payload, "fuzzed camera");
              break;
            case PtpIpPacketType::initFail:
              readPtpIpInitFailReason(packet->payload, "fuzzed camera");
              break;
            case PtpIpPacketType::operationResponse:
            case PtpIpPacketType::event:
              if (readPtpIpCodeParams(packet->payload, "fuzzed camera").parameters.size() > 5) {
                orvane::fuzz::finding("more than five parameters");
              }
              break;
            case PtpIpPacketType::startData:
              readPtpIpStartData(packet->payload, "fuzzed camera");
              break;
            case PtpIpPacketType::data:
            case PtpIpPacketType::endData:
              readPtpIpDataTransactionId(packet->payload, "fuzzed camera");
              break;
            default:
              break;
          }
        } catch (const PtpIpPacketError&) {
        }
      }
    }
  } catch (const PtpIpPacketError&) {
  }
  return 0;
}
