/*
 * Translates libusb result codes into UsbError, so that callers see a kind they can branch on and
 * a message they can log. A call's result goes through checkLibusb, which hands negative ones to
 * throwLibusbError.
 */
#include "platform/services/usb/libusb_errors.h"

#include <libusb.h>

namespace orvane::platform {

UsbErrorKind usbErrorKindOf(int result) {
  switch (result) {
    case LIBUSB_ERROR_IO:
      return UsbErrorKind::ioFailed;
    case LIBUSB_ERROR_INVALID_PARAM:
      return UsbErrorKind::invalidArgument;
    case LIBUSB_ERROR_ACCESS:
      return UsbErrorKind::accessDenied;
    case LIBUSB_ERROR_NO_DEVICE:
      return UsbErrorKind::disconnected;
    case LIBUSB_ERROR_NOT_FOUND:
      return UsbErrorKind::notFound;
    case LIBUSB_ERROR_BUSY:
      return UsbErrorKind::busy;
    case LIBUSB_ERROR_TIMEOUT:
      return UsbErrorKind::timedOut;
    case LIBUSB_ERROR_OVERFLOW:
      return UsbErrorKind::overflow;
    case LIBUSB_ERROR_PIPE:
      return UsbErrorKind::stalled;
    case LIBUSB_ERROR_INTERRUPTED:
      return UsbErrorKind::interrupted;
    case LIBUSB_ERROR_NO_MEM:
      return UsbErrorKind::outOfMemory;
    case LIBUSB_ERROR_NOT_SUPPORTED:
      return UsbErrorKind::notSupported;
    default:
      return UsbErrorKind::other;
  }
}

// Only negative values are errors, so a call that returns a count can be checked the same way.
void checkLibusb(int result, const std::string& what) {
  if (result < 0) throwLibusbError(result, what);
}

void throwLibusbError(int result, const std::string& what) {
  // LIBUSB_ERROR_BUSY with "open" gives kind busy and the text "open failed: LIBUSB_ERROR_BUSY".
  throw UsbError(usbErrorKindOf(result), what + " failed: " + libusb_error_name(result));
}

}  // namespace orvane::platform
