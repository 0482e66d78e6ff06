#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "support/devices/framing.h"
#include "support/devices/simulator_endpoint.h"

namespace orvane::testing::devices {

// An LX200-style mount on a simulator endpoint, answering the commands of the
// LX200 family's tables: identity (:GVP# :GVN# :GV#), status (:GU# :GAT#
// :GT# :Gm#), guide rate (:Ggr#), home (:hC#), tracking rates (:TQ# :TL#
// :TS# :TM#) and stop (:Q#). Unknown commands get no answer.
class Lx200Simulator {
 public:
  explicit Lx200Simulator(SimulatorEndpoint& endpoint);

  // What the mount reports.
  std::string product = "ZWO AM5";
  std::string version = "1.2";
  std::string statusLetters = "NG";
  bool tracking = true;
  // The ":GT#" answer per rate code 0..3; a mount may answer its own codes.
  std::string rateAnswers[4] = {"0", "1", "2", "3"};
  int rateCode = 0;
  std::string guideRate = "0.50";
  // Whether the mount answers ":GAT#"; a silent mount times the query out.
  bool answersTracking = true;

  // Every complete command received, in order, with its "#".
  const std::vector<std::string>& commands() const { return commands_; }
  int count(const std::string& command) const;
  int homeCommands() const { return count(":hC#"); }

 private:
  void handle(const QByteArray& command);

  SimulatorEndpoint& endpoint_;
  LineFramer framer_{"#"};
  std::vector<std::string> commands_;
};

}  // namespace orvane::testing::devices
