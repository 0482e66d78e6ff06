/*
 * Splits received bytes into commands at each "#", records them and answers from the public
 * fields, so a test can change a reply at any moment. Commands that set something change those
 * fields and send nothing back.
 */
#include "support/devices/mount_sim/lx200_simulator.h"

#include <algorithm>

namespace orvane::testing::devices {

Lx200Simulator::Lx200Simulator(SimulatorEndpoint& endpoint) : endpoint_(endpoint) {
  endpoint_.onReceived([this](const QByteArray& bytes) {
    for (const QByteArray& command : framer_.feed(bytes)) handle(command);
  });
}

int Lx200Simulator::count(const std::string& command) const {
  return static_cast<int>(std::count(commands_.begin(), commands_.end(), command));
}

void Lx200Simulator::handle(const QByteArray& bytes) {
  // The framer strips the "#"; it is put back so that the comparisons and the record use the full
  // command.
  const std::string command = bytes.toStdString() + "#";
  commands_.push_back(command);
  const auto terminated = [this](const std::string& text) { endpoint_.answer(QByteArray::fromStdString(text + "#")); };
  if (command == ":GVP#") return terminated(product);
  if (command == ":GVN#") return terminated(version);
  if (command == ":GV#") return terminated(version);
  if (command == ":GU#") return terminated(statusLetters);
  if (command == ":Ggr#") return terminated(guideRate);
  if (command == ":GAT#") {
    if (answersTracking) endpoint_.answer(tracking ? "1" : "0");
    return;
  }
  // This answer goes out without a closing "#". After ":TS#" it is rateAnswers[2].
  if (command == ":GT#") return endpoint_.answer(QByteArray::fromStdString(rateAnswers[rateCode]));
  if (command == ":Gm#") return endpoint_.answer("W");
  if (command == ":hC#") {
    // Homing takes no time: the next ":GU#" already reports these letters.
    statusLetters = "NGH";
    return;
  }
  if (command == ":TQ#") rateCode = 0;
  if (command == ":TL#") rateCode = 1;
  if (command == ":TS#") rateCode = 2;
  if (command == ":TM#") rateCode = 3;
}

}  // namespace orvane::testing::devices
