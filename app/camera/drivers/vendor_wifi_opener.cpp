/*
 * Packs a host, a vendor word and a port into a closure that opens a new PTP/IP transport on each
 * run.
 */
#include "camera/drivers/vendor_wifi_opener.h"

#include <memory>
#include <utility>

#include "camera/ptp/ptp_ip_transport.h"

namespace orvane::camera {

PtpTransportOpener vendorWifiOpener(std::string host, std::string vendorWord, std::uint16_t port) {
  return [host = std::move(host), vendorWord = std::move(vendorWord),
          port]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
    // Copies: the opener may run again for a reconnect.
    std::string address = host;
    std::string word = vendorWord;
    VendorPtpIpOptions options;
    options.port = port;
    // Only the local copies are moved from, and no capture is read after this co_await.
    std::shared_ptr<PtpTransport> transport = co_await openVendorPtpIp(std::move(address), std::move(word), std::move(options));
    co_return transport;
  };
}

}  // namespace orvane::camera
