#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

#include "camera/ptp/host_camera_channel.h"
#include "camera/ptp/ptp_transport.h"

namespace orvane::camera {

// PTP over USB through the host: the application builds the command and
// data containers itself and the host's "sendCommand" carries them; the
// host's "ptpEvent" calls for this camera become its events.
class NativePtpTransport : public PtpTransport {
 public:
  explicit NativePtpTransport(NativePtpConnection connection);
  ~NativePtpTransport() override;

  const NativePtpConnection& connection() const { return connection_; }

  // "close" on the channel; a host that cannot is logged.
  QCoro::Task<> close() override;
  bool isOpen() const override { return open_; }
  std::string label() const override;
  std::string modelText() const override { return connection_.name; }

 protected:
  QCoro::Task<PtpContainer> exchange(Request request) override;

 private:
  NativePtpConnection connection_;
  bool open_ = true;
  platform::Subscription eventSubscription_;
};

// The USB transport opener: "open" of the host camera, then a transport on
// it. Logs "ridizu[ios]: connecting to <name>" and "ridizu[ios]: session
// opened"; a host that refuses throws CameraError notConnected.
QCoro::Task<std::shared_ptr<NativePtpTransport>> openUsbTransport(UsbCameraHandle camera);

}  // namespace orvane::camera
