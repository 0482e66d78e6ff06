#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/devices/simulator_clock.h"
#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

// A ZWO EAF focuser on a simulator endpoint, answering its checksummed
// frames (direction, length, sequence, op, payload, four filler bytes, sum):
// unlock by key (op 0; an unknown key gets op 0x9B until the button is
// pressed), status (op 3), and the commands of op 2: move, settings write,
// indicator light, reads of properties 1F (light) and 04 (name). A command
// before pairing, or one it does not know, is refused with op 1. The focuser
// travels at `stepsPerSecond` of the simulator clock.
class EafFocuserSim {
 public:
  // One frame the focuser received.
  struct Request {
    std::uint8_t sequence;
    std::uint8_t op;
    std::vector<std::uint8_t> payload;
  };

  EafFocuserSim(SimulatorEndpoint& endpoint, SimulatorClock& clock);

  // The key the focuser knows; another one waits for the button.
  std::string knownKey = "imiredz44";
  std::string name = "ZWO EAF";
  int maxStep = 60000;
  // Bit 0 beep off, bit 1 reversed; other bits are kept as written.
  int flags = 0;
  bool ledOn = true;
  int stepsPerSecond = 1000;
  // Filler bytes before the checksum of each answer (4 to 10 are valid).
  int fillerBytes = 4;
  // The status answer's length; the fields need 28 bytes.
  std::size_t statusBytes = 28;

  // Presses the button: while pairing waits for it, the focuser sends op 0
  // unprompted and knows the key from then on.
  void pressButton();
  // The next answer carries a sequence one above the request's.
  void misnumberNextAnswer() { misnumberNext_ = true; }
  // Where the focuser stands now, and whether it travels.
  long long position() const;
  bool moving() const;
  // Sets the position at rest.
  void placeAt(long long position);

  bool paired() const { return paired_; }
  bool waitsForButton() const { return waitingForButton_; }
  const std::vector<Request>& requests() const { return requests_; }

 private:
  void receive(const QByteArray& bytes);
  void handle(const Request& request);
  void handleCommand(const Request& request);
  void send(std::uint8_t sequence, std::uint8_t op, const std::vector<std::uint8_t>& payload);
  std::vector<std::uint8_t> statusPayload() const;

  SimulatorEndpoint& endpoint_;
  SimulatorClock& clock_;
  std::vector<std::uint8_t> pending_;
  std::vector<Request> requests_;
  bool paired_ = false;
  bool waitingForButton_ = false;
  bool misnumberNext_ = false;
  // The travel under way: from where, to where, since when.
  long long from_ = 0;
  long long target_ = 0;
  std::chrono::milliseconds startedAt_{0};
};

}  // namespace orvane::testing::devices
