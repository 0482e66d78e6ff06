#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::testing {

// An ADS-B decoder serving BaseStation (SBS) text lines on 127.0.0.1 at a
// port the system picks: "MSG" lines of 22 comma-separated fields, ended by
// CR LF, at a set rate to every connected peer. Faults: a dropped connection,
// garbage bytes, lines that are no messages. Runs on the loop of the thread
// that made it.
class SbsSimulator {
 public:
  // One aircraft the simulated decoder hears.
  struct Aircraft {
    std::string hex;  // ICAO address as the decoder writes it
    std::string callsign;
    double latitude = 0;
    double longitude = 0;
    double altitudeFt = 0;
    double groundSpeedKt = 0;
    double trackDeg = 0;
    double verticalRateFtMin = 0;
    bool onGround = false;
  };

  SbsSimulator();
  ~SbsSimulator();
  SbsSimulator(const SbsSimulator&) = delete;
  SbsSimulator& operator=(const SbsSimulator&) = delete;

  quint16 port() const { return server_.serverPort(); }
  // "127.0.0.1:<port>", as a user would type the receiver's address.
  std::string address() const;

  // The aircraft the streamed lines describe, in turn: for each an
  // identification (MSG,1), an airborne position (MSG,3) and a velocity (MSG,4).
  void setAircraft(std::vector<Aircraft> aircraft);
  // Streams lines at this rate to every peer; 0 stops.
  void streamLines(double linesPerSecond);

  // Writes one line (CR LF added) to every peer now.
  void sendLine(const std::string& line);
  // Writes bytes as they are to every peer now.
  void sendRaw(const QByteArray& bytes);
  // Closes every peer's connection now; new connections are still accepted.
  void dropConnections();

  // The line of one message of an aircraft: transmission type 1, 3 or 4.
  static std::string messageLine(const Aircraft& aircraft, int transmissionType);

  int connectionsAccepted() const { return accepted_; }
  int connectedPeers() const;
  std::int64_t linesSent() const { return linesSent_; }

 private:
  void accept();
  void tick();
  void writeToPeers(const QByteArray& bytes);

  QTcpServer server_;
  std::vector<QPointer<QTcpSocket>> peers_;
  std::vector<Aircraft> aircraft_;
  QTimer timer_;
  QElapsedTimer clock_;
  double rate_ = 0;
  std::int64_t streamed_ = 0;  // lines of the current stream
  std::int64_t linesSent_ = 0;
  std::size_t next_ = 0;  // the next message of the rotation
  int accepted_ = 0;
};

// A TCP port on 127.0.0.1 that never completes a connection: its listen queue
// is already full, so the system drops the handshake of a new peer and the
// peer's connect only ends at its own time-out.
class UnansweredTcpPort {
 public:
  UnansweredTcpPort();
  ~UnansweredTcpPort();
  UnansweredTcpPort(const UnansweredTcpPort&) = delete;
  UnansweredTcpPort& operator=(const UnansweredTcpPort&) = delete;

  quint16 port() const { return port_; }

 private:
  int listener_ = -1;
  int filler_ = -1;
  quint16 port_ = 0;
};

}  // namespace orvane::testing
