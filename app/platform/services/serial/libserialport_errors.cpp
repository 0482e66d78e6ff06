/*
 * Turns negative libserialport results into SerialError, choosing the kind from errno where the
 * library reports a system failure and using ioFailed for its other codes.
 */
#include "platform/services/serial/libserialport_errors.h"

#include <libserialport.h>

#include <cerrno>

#include "platform/services/serial/serial_error.h"

namespace orvane::platform {

void checkLibserialport(int result, const std::string& path, const char* what) {
  if (result < 0) throwLibserialportError(result, path, what);
}

void throwLibserialportError(int result, const std::string& path, const char* what) {
  SerialErrorKind kind = SerialErrorKind::ioFailed;
  std::string detail = "failed";
  if (result == SP_ERR_FAIL) {
    // Read first, before another call can overwrite errno.
    const int error = sp_last_error_code();
    char* message = sp_last_error_message();
    detail = message ? message : "failed";
    // The library allocated the text, so it is freed here once detail holds a copy.
    sp_free_error_message(message);
    if (error == ENOENT || error == ENODEV || error == ENXIO) kind = SerialErrorKind::notFound;
    if (error == EACCES || error == EPERM || error == EBUSY) kind = SerialErrorKind::accessDenied;
    if (error == EIO) kind = SerialErrorKind::disconnected;
  } else if (result == SP_ERR_ARG) {
    detail = "refused by libserialport";
  } else if (result == SP_ERR_MEM) {
    detail = "out of memory";
  } else if (result == SP_ERR_SUPP) {
    detail = "not supported";
  }
  // A busy port gives "/dev/ttyUSB0: open Device or resource busy" with accessDenied.
  throw SerialError(kind, path + ": " + what + " " + detail);
}

}  // namespace orvane::platform
