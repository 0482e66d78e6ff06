#pragma once

#include <QSocketNotifier>
#include <memory>
#include <string>

#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

// A pseudo-terminal endpoint: the simulator holds the master side, and the
// code under test opens `slavePath()` as its serial port (as it would open a
// virtual port made by socat). A dropped link closes the master, so the
// port sees a hang-up; the endpoint stays closed after that.
class PtyEndpoint : public SimulatorEndpoint {
 public:
  PtyEndpoint();
  ~PtyEndpoint() override;

  // The terminal the code under test opens, e.g. "/dev/pts/7".
  const std::string& slavePath() const { return slavePath_; }

 protected:
  void writeRaw(const QByteArray& bytes) override;
  void closeLink() override;

 private:
  void readMaster();

  int master_ = -1;
  // Kept open so that the master does not see a hang-up while the code
  // under test has the port closed (between its open and close, or before).
  int heldSlave_ = -1;
  std::string slavePath_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orvane::testing::devices
