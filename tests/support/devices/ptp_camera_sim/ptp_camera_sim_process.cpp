/*
 * Runs the simulator as a child process and talks to it in lines: one written to its input, one
 * read back from its output. start() comes first; it hooks the output, whose bytes gather in
 * pending_ and move as whole lines to lines_, where nextLine() takes them while the Qt loop runs.
 * control() hands back the raw answer, require() turns a refusal into an exception, and the typed
 * helpers build on require(). Answers carry no tag, so they pair with requests by order alone.
 */
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/sim_control_words.h"

namespace orvane::testing::devices {

namespace {

// Serves for property codes, which widen to a non-negative value: 0x500D prints as "0x500d". A
// negative value would print as its 64-bit two's complement, so property values go through
// std::to_string instead.
std::string hex(std::int64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

}  // namespace

PtpCameraSimProcess::~PtpCameraSimProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  // Closing its input ends the simulator; kill it if it lingers.
  process_.closeWriteChannel();
  // The second wait, after the kill, lets the child be reaped before process_ is destroyed.
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

bool PtpCameraSimProcess::start(const std::string& make, const std::string& model) {
  // port_ stays set after the child has ended, so a fixture whose body already ran cannot start
  // another.
  if (process_.state() != QProcess::NotRunning || port_ != 0) {
    startError_ = "ptp_camera_sim was started already";
    return false;
  }
  QStringList arguments{"--make", QString::fromStdString(make)};
  if (!model.empty()) arguments << "--model" << QString::fromStdString(model);
  // Output comes in arbitrary pieces: "ok 1" stays in pending_ until "2\n" completes it to "ok
  // 12".
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
    pending_ += process_.readAllStandardOutput().toStdString();
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
  });
  process_.start(QStringLiteral(ORVANE_PTP_CAMERA_SIM_PATH), arguments);
  if (!process_.waitForStarted(10000)) {
    startError_ = "ptp_camera_sim did not start: " + process_.errorString().toStdString();
    return false;
  }
  const std::optional<std::string> first = nextLine();
  // rfind at position 0 is a prefix test. "port 40123" passes, and substr(5) below leaves "40123".
  if (!first || first->rfind("port ", 0) != 0) {
    startError_ = "ptp_camera_sim gave no port: " + first.value_or("(nothing)") + " " + errorOutput();
    return false;
  }
  port_ = static_cast<quint16>(std::stoi(first->substr(5)));
  return true;
}

std::optional<std::string> PtpCameraSimProcess::nextLine() {
  // The child's exit ends the wait too, so a crash shows at once and not after 20 seconds.
  const bool came = runLoopUntil([this] { return !lines_.empty() || process_.state() == QProcess::NotRunning; },
                                 std::chrono::seconds(20));
  // Lines queued before an exit are still handed out; the exit counts as no answer once the queue
  // is empty.
  if (!came || lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

std::string PtpCameraSimProcess::control(const std::string& line) {
  if (process_.state() != QProcess::Running) return "error the simulator is not running";
  process_.write(QByteArray::fromStdString(line + "\n"));
  return nextLine().value_or("error no reply");
}

std::string PtpCameraSimProcess::require(const std::string& line) {
  const std::string answer = control(line);
  // The space matters: "ok" and "ok 7" pass, "okay" does not.
  if (answer != "ok" && answer.rfind("ok ", 0) != 0) {
    throw std::runtime_error("ptp_camera_sim refused \"" + line + "\": " + answer);
  }
  // "ok 7" gives "7"; a bare "ok" gives an empty string.
  return answer.size() > 3 ? answer.substr(3) : std::string();
}

void PtpCameraSimProcess::changeProperty(std::uint16_t code, std::int64_t value) {
  require("prop " + hex(code) + " " + std::to_string(value));
}

void PtpCameraSimProcess::setChoices(std::uint16_t code, const std::vector<std::int64_t>& values) {
  std::string list;
  // The values 1, 2 and 5 become "1,2,5". An empty list is sent as "-", since the command needs a
  // word in that place.
  for (std::int64_t v : values) list += (list.empty() ? "" : ",") + std::to_string(v);
  require("enum " + hex(code) + " " + (list.empty() ? "-" : list));
}

std::int64_t PtpCameraSimProcess::propertyValue(std::uint16_t code) {
  return std::stoll(require("value " + hex(code)));
}

void PtpCameraSimProcess::setLiveViewSize(int width, int height) {
  require("liveview " + std::to_string(width) + " " + std::to_string(height));
}

std::uint32_t PtpCameraSimProcess::addObject(qsizetype bytes) {
  return static_cast<std::uint32_t>(std::stoul(require("object " + std::to_string(bytes))));
}

std::vector<std::uint16_t> PtpCameraSimProcess::receivedOperations() {
  std::vector<std::uint16_t> codes;
  const std::vector<std::string> words = splitControlWords(require("ops"));
  for (std::size_t i = 0; i < words.size(); ++i) codes.push_back(static_cast<std::uint16_t>(controlNumber(words, i)));
  return codes;
}

int PtpCameraSimProcess::liveViewFramesServed() { return std::stoi(require("frames")); }

std::string PtpCameraSimProcess::errorOutput() { return process_.readAllStandardError().toStdString(); }

}  // namespace orvane::testing::devices
