#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane::camera {

// A body's answer to one PTP operation: the response code and the data
// phase it sent back (empty when none).
struct PtpReply {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> data;
};

// An open PTP session with a camera body over one of the transports (USB,
// PTP/IP): sends one operation with its parameters and an optional data
// phase, and answers the body's reply. A transport that loses the body
// throws CameraError notConnected.
class PtpSession {
 public:
  virtual ~PtpSession() = default;
  virtual QCoro::Task<PtpReply> transact(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                         std::vector<std::uint8_t> data) = 0;
};

// Opens the transport of a PTP driver: USB through the host, or PTP/IP.
using PtpSessionOpener = std::function<QCoro::Task<std::shared_ptr<PtpSession>>()>;

}  // namespace orvane::camera
