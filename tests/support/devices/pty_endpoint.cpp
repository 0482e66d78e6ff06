/*
 * Gives a simulator the master side of a pseudo-terminal whose slave path can be opened like a
 * serial port. The constructor prepares both sides, then a socket notifier calls readMaster
 * whenever bytes arrive, which hands them to deliver; writeRaw sends the other way. closeLink ends
 * the traffic by closing the master, while the held slave stays open until destruction.
 */
#include "support/devices/pty_endpoint.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace orvane::testing::devices {

namespace {

[[noreturn]] void failWith(const char* step) {
  // Reads errno, so it has to be called straight after the failed step.
  throw std::runtime_error(std::string("pseudo-terminal endpoint: ") + step + ": " + std::strerror(errno));
}

}  // namespace

PtyEndpoint::PtyEndpoint() {
  // Non-blocking, because readMaster reads until nothing is left and would otherwise hang there.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0) failWith("posix_openpt");
  if (grantpt(master_) != 0) failWith("grantpt");
  if (unlockpt(master_) != 0) failWith("unlockpt");
  const char* name = ptsname(master_);
  if (!name) failWith("ptsname");
  slavePath_ = name;
  heldSlave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (heldSlave_ < 0) failWith("open slave");
  // Raw until the code under test sets its own mode: no echo of what the
  // simulator answers, no line editing of what the port writes.
  termios mode{};
  if (tcgetattr(heldSlave_, &mode) != 0) failWith("tcgetattr");
  cfmakeraw(&mode);
  if (tcsetattr(heldSlave_, TCSANOW, &mode) != 0) failWith("tcsetattr");
  notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readMaster(); });
}

PtyEndpoint::~PtyEndpoint() {
  closeLink();
  if (heldSlave_ >= 0) ::close(heldSlave_);
}

void PtyEndpoint::readMaster() {
  QByteArray bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // EAGAIN: all read; EIO: no slave open, which the held slave prevents
  }
  // Everything read in one activation is delivered in a single call.
  if (!bytes.isEmpty()) deliver(bytes);
}

void PtyEndpoint::writeRaw(const QByteArray& bytes) {
  if (master_ < 0) return;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (wrote < 0) {
      if (errno == EINTR) continue;
      // This includes a full terminal buffer, since the non-blocking master reports that as an
      // error instead of waiting.
      failWith("write");
    }
    done += wrote;
  }
}

void PtyEndpoint::closeLink() {
  if (master_ < 0) return;
  // The notifier goes first so that it never watches a closed descriptor.
  notifier_.reset();
  ::close(master_);
  // Makes a second closeLink, such as the destructor's, and later writes do nothing.
  master_ = -1;
}

}  // namespace orvane::testing::devices
