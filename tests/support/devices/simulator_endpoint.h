#pragma once

#include <QByteArray>
#include <functional>

#include "support/devices/fault_switches.h"

namespace orvane::testing::devices {

// One end of a loopback link that a device simulator serves: what the code
// under test writes arrives at the receiver, and the simulator's answers go
// back through the fault switches. TCP, UDP and pseudo-terminal endpoints
// derive from it. Everything runs on the test's Qt loop.
class SimulatorEndpoint {
 public:
  using Receiver = std::function<void(const QByteArray&)>;

  virtual ~SimulatorEndpoint() = default;
  SimulatorEndpoint(const SimulatorEndpoint&) = delete;
  SimulatorEndpoint& operator=(const SimulatorEndpoint&) = delete;

  // Called with each chunk of bytes as it arrives (chunks are not commands:
  // frame them with the helpers of framing.h).
  void onReceived(Receiver receiver) { receiver_ = std::move(receiver); }
  // Sends an answer through the fault switches.
  void answer(const QByteArray& bytes);
  // Ends a stall: writes the held answers.
  void releaseStalled();
  // Drops the link now (the peer sees it close).
  void dropLink() { closeLink(); }

  FaultSwitches& faults() { return faults_; }
  // Every byte received so far; tests wait on it.
  const QByteArray& received() const { return received_; }

 protected:
  SimulatorEndpoint() = default;
  // Subclasses hand over what arrived.
  void deliver(const QByteArray& bytes);
  virtual void writeRaw(const QByteArray& bytes) = 0;
  virtual void closeLink() = 0;

 private:
  Receiver receiver_;
  FaultSwitches faults_;
  QByteArray received_;
};

}  // namespace orvane::testing::devices
