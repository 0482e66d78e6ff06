#pragma once

#include <QProcess>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing::devices {

// Starts the simulated PTP/IP camera (the ptp_camera_sim executable) as a
// child process on 127.0.0.1 at a port the system picks, and drives its
// control channel. Every wait runs the Qt loop until the answer came. A
// control line the simulator refuses throws std::runtime_error with its
// answer. The child ends with the fixture.
class PtpCameraSimProcess {
 public:
  PtpCameraSimProcess() = default;
  ~PtpCameraSimProcess();
  PtpCameraSimProcess(const PtpCameraSimProcess&) = delete;
  PtpCameraSimProcess& operator=(const PtpCameraSimProcess&) = delete;

  // Starts a body of `make` ("generic", "canon", "fuji", "sony"), with
  // `model` as its model text when given; false when it did not start or
  // gave no port (the reason in startError). A fixture starts one body.
  bool start(const std::string& make = "generic", const std::string& model = {});
  const std::string& startError() const { return startError_; }
  // The camera's PTP/IP port, in place of 15740.
  quint16 port() const { return port_; }

  // Runs one control line and answers the simulator's reply ("ok ..." or
  // "error ..."), "error no reply" when none came.
  std::string control(const std::string& line);
  // The same, throwing unless the reply is "ok"; answers what follows "ok ".
  std::string require(const std::string& line);

  // Faults.
  void answerBusy(int operations) { require("busy " + std::to_string(operations)); }
  void stallReplies() { require("stall"); }
  void releaseReplies() { require("release"); }
  void dropLinkAtNextReply() { require("drop"); }
  void wrongTransactionIdOnNextReply() { require("wrong-txid"); }
  // The next reply with data sends Data packets without end: with no
  // StartData before them, or past the length its StartData announced.
  void sendEndlessDataAtNextReply(bool afterStartData) {
    require(afterStartData ? "endless-data beyond" : "endless-data bare");
  }
  // The next reply with data announces `bytes` and sends its own data.
  void announceAtNextReply(std::uint64_t bytes) { require("oversize-reply " + std::to_string(bytes)); }
  void refuseHandshakes(int count) { require("refuse-init " + std::to_string(count)); }

  // The body.
  void changeProperty(std::uint16_t code, std::int64_t value);
  void setChoices(std::uint16_t code, const std::vector<std::int64_t>& values);
  std::int64_t propertyValue(std::uint16_t code);
  void pressShutterOnBody() { require("capture"); }
  void setLiveViewSize(int width, int height);
  // Adds an object of `bytes` bytes; answers its handle.
  std::uint32_t addObject(qsizetype bytes);
  // The operation codes received so far, in order.
  std::vector<std::uint16_t> receivedOperations();
  int liveViewFramesServed();

  // What the simulator wrote on its error output so far.
  std::string errorOutput();

 private:
  std::optional<std::string> nextLine();

  QProcess process_;
  std::string pending_;
  std::deque<std::string> lines_;
  quint16 port_ = 0;
  std::string startError_;
};

}  // namespace orvane::testing::devices
