#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

void SimulatorEndpoint::answer(const QByteArray& bytes) {
  const FaultSwitches::Outcome outcome = faults_.pass(bytes);
  if (outcome.dropLink) {
    closeLink();
    return;
  }
  if (!outcome.send.isEmpty()) writeRaw(outcome.send);
}

void SimulatorEndpoint::releaseStalled() {
  for (const QByteArray& held : faults_.release()) writeRaw(held);
}

void SimulatorEndpoint::deliver(const QByteArray& bytes) {
  received_ += bytes;
  if (receiver_) receiver_(bytes);
}

}  // namespace orvane::testing::devices
