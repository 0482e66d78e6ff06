/*
 * Drives a terminal device directly through termios and a non-blocking descriptor. The constructor
 * opens the path, checks that it is a terminal and puts it in raw mode with the requested framing;
 * reads and writes then do their waiting in poll(). The descriptor also records whether the port
 * is open: close() sets fd_ to -1, after which reads and writes throw closed.
 */
#include "platform/services/serial/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/services/serial/serial_error.h"

namespace orvane::platform {

namespace {

[[noreturn]] void failWith(SerialErrorKind kind, const std::string& path, const std::string& what) {
  throw SerialError(kind, path + ": " + what);
}

// Groups errno values as throwLibserialportError does, so EBUSY is accessDenied for either kind of
// port.
SerialErrorKind kindOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return SerialErrorKind::notFound;
    case EACCES:
    case EPERM:
    case EBUSY: return SerialErrorKind::accessDenied;
    case EIO: return SerialErrorKind::disconnected;
    default: return SerialErrorKind::ioFailed;
  }
}

// termios takes rate constants rather than plain numbers, so a rate outside the table, such as
// 250000, throws invalidSettings.
speed_t speedOf(int baudRate, const std::string& path) {
  static const std::pair<int, speed_t> kSpeeds[] = {
      {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
      {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
      {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
      {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
      {576000, B576000}, {921600, B921600}, {1000000, B1000000}};
  for (const auto& [rate, speed] : kSpeeds) {
    if (rate == baudRate) return speed;
  }
  failWith(SerialErrorKind::invalidSettings, path, "baud rate " + std::to_string(baudRate) + " not supported");
}

tcflag_t dataBitsFlag(int dataBits, const std::string& path) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: failWith(SerialErrorKind::invalidSettings, path, std::to_string(dataBits) + " data bits not supported");
  }
}

}  // namespace

TermiosSerialPort::TermiosSerialPort(std::string path, const SerialSettings& settings) : path_(std::move(path)) {
  fd_ = openDescriptor();
  // A constructor that throws gets no destructor call, so the descriptor is closed here.
  try {
    configure(settings);
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

TermiosSerialPort::~TermiosSerialPort() { close(); }

int TermiosSerialPort::openDescriptor() const {
  // Non-blocking so that the reads below wait in poll() with their limit,
  // and so that opening never waits for a carrier.
  const int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) failWith(kindOfErrno(errno), path_, std::strerror(errno));
  if (!isatty(fd)) {
    ::close(fd);
    failWith(SerialErrorKind::notASerialPort, path_, "not a terminal device");
  }
  return fd;
}

void TermiosSerialPort::configure(const SerialSettings& settings) {
  termios mode{};
  // Starts from the device's current mode, so fields that neither cfmakeraw nor the lines below
  // touch keep their values.
  if (tcgetattr(fd_, &mode) != 0) failWith(kindOfErrno(errno), path_, std::strerror(errno));
  cfmakeraw(&mode);
  const speed_t speed = speedOf(settings.baudRate, path_);
  cfsetispeed(&mode, speed);
  cfsetospeed(&mode, speed);
  // CSIZE is a mask of several bits, so the old size must be cleared before the new one is OR-ed
  // in; the other flags are cleared because the lines below only set them.
  mode.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines and CREAD enables the receiver.
  mode.c_cflag |= dataBitsFlag(settings.dataBits, path_) | CLOCAL | CREAD;
  if (settings.parity != SerialParity::none) mode.c_cflag |= PARENB;
  // Even parity is PARENB alone; PARODD switches it to odd.
  if (settings.parity == SerialParity::odd) mode.c_cflag |= PARODD;
  if (settings.stopBits == SerialStopBits::two) mode.c_cflag |= CSTOPB;
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (settings.flowControl == SerialFlowControl::rtsCts) mode.c_cflag |= CRTSCTS;
  if (settings.flowControl == SerialFlowControl::xonXoff) mode.c_iflag |= IXON | IXOFF;
  // With both at 0 the driver adds no wait of its own to that of poll().
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &mode) != 0) failWith(SerialErrorKind::invalidSettings, path_, std::strerror(errno));
  // What arrived before the port was set up belongs to no command of ours.
  tcflush(fd_, TCIOFLUSH);
}

QByteArray TermiosSerialPort::read(std::size_t maxBytes, std::chrono::milliseconds limit) {
  if (fd_ < 0) failWith(SerialErrorKind::closed, path_, "port closed");
  pollfd waitFor{fd_, POLLIN, 0};
  int ready;
  // A signal that interrupts the wait is not a failure, so poll() is called again.
  do {
    ready = ::poll(&waitFor, 1, static_cast<int>(limit.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) failWith(kindOfErrno(errno), path_, std::strerror(errno));
  if (ready == 0) return {};
  std::vector<char> buffer(maxBytes);
  const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
  if (got > 0) return QByteArray(buffer.data(), got);
  // A hang-up (the pseudo-terminal's master closed, the device unplugged)
  // reads as end of file or EIO.
  if (got == 0 || errno == EIO || (waitFor.revents & (POLLHUP | POLLERR))) {
    failWith(SerialErrorKind::disconnected, path_, "the device hung up");
  }
  // Readiness without bytes counts as nothing received, not as a failure.
  if (errno == EAGAIN || errno == EINTR) return {};
  failWith(kindOfErrno(errno), path_, std::strerror(errno));
}

void TermiosSerialPort::write(const QByteArray& bytes, std::chrono::milliseconds limit) {
  if (fd_ < 0) failWith(SerialErrorKind::closed, path_, "port closed");
  // One deadline covers the whole array, however many partial writes it takes.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (wrote > 0) {
      done += wrote;
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && errno != EAGAIN) failWith(kindOfErrno(errno), path_, std::strerror(errno));
    // The device takes no more for now, so wait for room during what remains of the limit. If 60
    // of 100 bytes were accepted by then, the error says "wrote 60 of 100 bytes in time". Less
    // than a millisecond left rounds down to 0 and counts as expired; an interrupted poll()
    // returns -1 and the loop tries again.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waitFor{fd_, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&waitFor, 1, static_cast<int>(left.count())) == 0) {
      failWith(SerialErrorKind::timedOut, path_,
               "wrote " + std::to_string(done) + " of " + std::to_string(bytes.size()) + " bytes in time");
    }
  }
}

void TermiosSerialPort::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Marks the port closed for read(), write() and a second close().
  fd_ = -1;
}

}  // namespace orvane::platform
