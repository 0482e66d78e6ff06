#pragma once

#include <qcoro/qcorotask.h>

#include <QIODevice>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_ip_packet.h"
#include "camera/ptp/ptp_transport.h"
#include "platform/core/completer.h"

namespace orvane::camera {

// Opens one connected byte channel to the camera's PTP/IP service within
// the limit: a TCP socket by default, or a tunnelled channel.
using PtpIpChannelOpener = std::function<QCoro::Task<std::unique_ptr<QIODevice>>(std::chrono::milliseconds limit)>;

// The camera refused the PTP/IP init (InitFail) with this reason code.
class PtpIpInitRefused : public CameraError {
 public:
  explicit PtpIpInitRefused(std::uint32_t reason);
  std::uint32_t reason() const { return reason_; }

 private:
  std::uint32_t reason_;
};

struct PtpIpConnectOptions {
  std::string host;
  std::uint16_t port = kPtpIpPort;
  // How the client introduces itself at the init.
  PtpIpGuid guid{};
  std::string friendlyName;
  // For the whole connect: both channels and both inits.
  std::chrono::milliseconds timeLimit{8000};
  // Empty: TCP to host and port.
  PtpIpChannelOpener openChannel;
};

// PTP over TCP/IP: a command channel (init, then operations with their data
// phases) and an event channel. The camera's host is kept for the reports.
class PtpIpTransport : public PtpTransport {
 public:
  // The most one incoming data phase may hold, since the whole of it is
  // kept in memory until its response: the largest still a body hands over
  // (an uncompressed RAW of a 100-megapixel sensor is about 210 MB) with room
  // to spare. A StartData announcing more fails its transaction before any
  // of it is held.
  static constexpr std::uint64_t kMaxDataPhase = std::uint64_t{256} << 20;

  // Connects both channels and completes the two inits; throws
  // PtpIpInitRefused for an InitFail, CameraError timedOut past the limit and
  // notConnected when the camera cannot be reached.
  static QCoro::Task<std::shared_ptr<PtpIpTransport>> connect(PtpIpConnectOptions options);

  // The init request alone, on a command channel of its own that is closed
  // again in every case: the name the camera gives in its InitCommandAck.
  // The channel opens within the time limit and the answer comes within it
  // again. Throws as connect does.
  static QCoro::Task<std::string> requestCameraName(PtpIpConnectOptions options);

  ~PtpIpTransport() override;

  const std::string& host() const { return host_; }
  std::uint16_t port() const { return port_; }
  // The name the camera gave at the init.
  const std::string& responderName() const { return responderName_; }

  QCoro::Task<> close() override;
  bool isOpen() const override;
  std::string label() const override;
  std::string modelText() const override { return responderName_; }

 protected:
  QCoro::Task<PtpContainer> exchange(Request request) override;

 private:
  class Channel;
  PtpIpTransport(std::string host, std::uint16_t port);
  // The next packet of a channel during the inits.
  QCoro::Task<PtpIpPacket> nextPacket(Channel& channel, std::chrono::milliseconds limit, std::string missing);
  void onCommandPacket(PtpIpPacket packet);
  void onEventPacket(PtpIpPacket packet);
  void failPending(const std::exception_ptr& error);
  // Fails the waiting transaction for a fault of its answer; the rest of
  // that answer is dropped as it arrives.
  void refusePendingAnswer(const std::exception_ptr& error);
  // Adds the bytes of a Data or EndData packet to the waiting data phase;
  // throws PtpIpPacketError for data that no StartData announced, that
  // follows the EndData or that goes past the length announced.
  void takeData(const PtpIpPacket& packet, const std::string& source);
  // Whether a data or response packet of `transactionId` is the awaited
  // one; one of an abandoned transaction is dropped (its response `ends`
  // it), any other fails the waiting transaction.
  bool belongsToPending(std::uint32_t transactionId, const char* what, bool ends);

  std::string host_;
  std::uint16_t port_;
  std::string responderName_;
  std::unique_ptr<Channel> command_;
  std::unique_ptr<Channel> event_;
  // The transaction waiting for its answer, with the data phase so far:
  // its StartData's length, the bytes so far and whether its EndData came.
  struct Pending {
    std::uint32_t transactionId = 0;
    std::optional<std::vector<std::uint8_t>> data;
    std::optional<std::uint64_t> announcedLength;
    bool dataEnded = false;
    platform::Completer<PtpContainer> reply;
  };
  std::optional<Pending> pending_;
  // Transactions given up at their time-out: a late answer is dropped.
  std::set<std::uint32_t> abandoned_;
};

// PTP/IP to `host` within `timeLimit` with the client's GUID and name.
QCoro::Task<std::shared_ptr<PtpIpTransport>> connectPtpIp(std::string host, std::chrono::milliseconds timeLimit,
                                                          std::uint16_t port = kPtpIpPort);

// The vendor Wi-Fi opener ("canon", "fuji", "nikon"): up to 5 attempts of
// connect and OpenSession, each noted in the wire log, 400 ms × attempt
// (1..3) apart. The GUID defaults to the one stored for the vendor word,
// the friendly name to the client name. Throws the last error, or a
// state error "<vendor> Wi-Fi connection failed".
struct VendorPtpIpOptions {
  std::optional<PtpIpGuid> guid;
  std::optional<std::string> friendlyName;
  std::uint16_t port = kPtpIpPort;
  // The pause between attempts; empty: loop time.
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
};
QCoro::Task<std::shared_ptr<PtpIpTransport>> openVendorPtpIp(std::string host, std::string vendorWord,
                                                             VendorPtpIpOptions options = {});

// The client GUID kept for a vendor word under "ridizu_<vendor>_wifi_guid"
// (hexBytes form), made and stored on first use.
PtpIpGuid storedPtpIpGuid(const std::string& vendorWord);
// The client GUID this application presents to PTP/IP cameras: the one kept
// under "ridizu_wifi_ptpip_guid", else the one of "ridizu_sony_wifi_guid"
// (copied to the first key), else a new random one kept under the first key.
PtpIpGuid ptpIpClientGuid();
// The name this application presents to PTP/IP cameras, from the computer's
// name (ptpIpClientNameFor).
std::string ptpIpClientName();

}  // namespace orvane::camera
