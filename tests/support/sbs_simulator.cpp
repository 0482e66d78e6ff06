/*
 * Serves a scripted decoder feed over loopback TCP, and a second port whose connects stall. The
 * timer calls tick(), which derives the lines due from elapsed time, builds them with
 * messageLine() and passes one batch to writeToPeers(), the path sendLine() and sendRaw() share.
 * The server owns the sockets; peers_ only holds guarded pointers to them, so every use checks for
 * null first.
 */
#include "support/sbs_simulator.h"

#include <QHostAddress>
#include <cstdio>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::testing {
namespace {

std::string number(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

SbsSimulator::SbsSimulator() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("the SBS simulator cannot listen");
  QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
  timer_.setInterval(5);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

SbsSimulator::~SbsSimulator() {
  for (const auto& peer : peers_) {
    if (peer) peer->abort();
  }
}

std::string SbsSimulator::address() const { return "127.0.0.1:" + std::to_string(port()); }

void SbsSimulator::accept() {
  // One signal may stand for several waiting connections, so the queue is drained until it returns
  // null.
  while (QTcpSocket* peer = server_.nextPendingConnection()) {
    ++accepted_;
    // The socket deletes itself once disconnected, which turns its entry in peers_ null; the entry
    // itself stays until dropConnections().
    QObject::connect(peer, &QAbstractSocket::disconnected, peer, &QObject::deleteLater);
    peers_.emplace_back(peer);
  }
}

int SbsSimulator::connectedPeers() const {
  int count = 0;
  for (const auto& peer : peers_) {
    if (peer && peer->state() == QAbstractSocket::ConnectedState) ++count;
  }
  return count;
}

void SbsSimulator::setAircraft(std::vector<Aircraft> aircraft) {
  aircraft_ = std::move(aircraft);
  next_ = 0;
}

void SbsSimulator::streamLines(double linesPerSecond) {
  rate_ = linesPerSecond;
  // The count and the clock restart together, because tick() compares one with the other; next_
  // stays, so the rotation carries on across a rate change.
  streamed_ = 0;
  if (rate_ <= 0) {
    timer_.stop();
    return;
  }
  clock_.start();
  timer_.start();
}

void SbsSimulator::tick() {
  if (aircraft_.empty()) return;
  // The total due since the start, not a number per tick, so a late tick catches up: at 100 lines
  // a second, 25 ms gives 2, and with 1 already streamed one more goes out.
  const auto due = static_cast<std::int64_t>(static_cast<double>(clock_.nsecsElapsed()) / 1e9 * rate_);
  QByteArray batch;
  for (; streamed_ < due; ++streamed_) {
    static constexpr int kTypes[] = {1, 3, 4};
    // Each aircraft takes three steps in a row. With two aircraft, next_ = 4 picks the second one
    // (4 / 3 = 1) and type 3 (4 % 3 = 1).
    const Aircraft& aircraft = aircraft_[(next_ / 3) % aircraft_.size()];
    batch += QByteArray::fromStdString(messageLine(aircraft, kTypes[next_ % 3]) + "\r\n");
    ++next_;
    ++linesSent_;
  }
  if (!batch.isEmpty()) writeToPeers(batch);
}

std::string SbsSimulator::messageLine(const Aircraft& aircraft, int transmissionType) {
  // Fields: 0 kind, 1 transmission type, 2 session, 3 aircraft id, 4 ICAO
  // address, 5 flight id, 6-9 dates and times generated and logged, 10
  // callsign, 11 altitude, 12 ground speed, 13 track, 14 latitude, 15
  // longitude, 16 vertical rate, 17 squawk, 18 alert, 19 emergency, 20 ident,
  // 21 on ground.
  std::vector<std::string> fields(22);
  fields[0] = "MSG";
  fields[1] = std::to_string(transmissionType);
  fields[2] = "1";
  fields[3] = "1";
  fields[4] = aircraft.hex;
  fields[5] = "1";
  fields[6] = fields[8] = "2026/12/29";
  fields[7] = fields[9] = "09:00:00.000";
  // Fields a type does not carry stay empty but keep their commas, so every line has 22 fields;
  // another type gets only the common ones.
  switch (transmissionType) {
    case 1:
      fields[10] = aircraft.callsign;
      break;
    case 3:
      fields[11] = number(aircraft.altitudeFt, 0);
      fields[14] = number(aircraft.latitude, 5);
      fields[15] = number(aircraft.longitude, 5);
      fields[18] = fields[19] = fields[20] = "0";
      fields[21] = aircraft.onGround ? "-1" : "0";
      break;
    case 4:
      fields[12] = number(aircraft.groundSpeedKt, 0);
      fields[13] = number(aircraft.trackDeg, 1);
      fields[16] = number(aircraft.verticalRateFtMin, 0);
      break;
    default:
      break;
  }
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line;
}

void SbsSimulator::sendLine(const std::string& line) { writeToPeers(QByteArray::fromStdString(line + "\r\n")); }

void SbsSimulator::sendRaw(const QByteArray& bytes) { writeToPeers(bytes); }

void SbsSimulator::writeToPeers(const QByteArray& bytes) {
  for (const auto& peer : peers_) {
    if (peer && peer->state() == QAbstractSocket::ConnectedState) peer->write(bytes);
  }
}

void SbsSimulator::dropConnections() {
  // The list is emptied first, so peers that connect later start in a fresh one. Unlike abort() in
  // the destructor, this close lets bytes already written go out.
  for (const auto& peer : std::exchange(peers_, {})) {
    if (peer) {
      peer->flush();
      peer->disconnectFromHost();
    }
  }
}

UnansweredTcpPort::UnansweredTcpPort() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left 0 for bind to choose; getsockname then writes the chosen one into address,
  // which both port_ and the filler's connect below rely on.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the unanswered port cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // Nobody accepts: this one connection fills the queue of length 0.
  filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (filler_ < 0 || ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("the unanswered port cannot fill its queue");
  }
}

UnansweredTcpPort::~UnansweredTcpPort() {
  if (filler_ >= 0) ::close(filler_);
  if (listener_ >= 0) ::close(listener_);
}

}  // namespace orvane::testing
