#include "platform/services/usb/libusb_errors.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

// The result codes as libusb's API documentation numbers them.
TEST(LibusbErrors, GivesEachResultCodeItsKind) {
  struct Case {
    int code;
    UsbErrorKind kind;
  };
  const Case cases[] = {
      {-1, UsbErrorKind::ioFailed},      {-2, UsbErrorKind::invalidArgument}, {-3, UsbErrorKind::accessDenied},
      {-4, UsbErrorKind::disconnected},  {-5, UsbErrorKind::notFound},        {-6, UsbErrorKind::busy},
      {-7, UsbErrorKind::timedOut},      {-8, UsbErrorKind::overflow},        {-9, UsbErrorKind::stalled},
      {-10, UsbErrorKind::interrupted},  {-11, UsbErrorKind::outOfMemory},    {-12, UsbErrorKind::notSupported},
      {-99, UsbErrorKind::other},        {-13, UsbErrorKind::other},          {-1000, UsbErrorKind::other},
  };
  for (const Case& c : cases) EXPECT_EQ(usbErrorKindOf(c.code), c.kind) << c.code;
}

// Zero and counts pass; a failure names what failed and libusb's name of
// the code.
TEST(LibusbErrors, ThrowsOnNegativeResultsOnly) {
  EXPECT_NO_THROW(checkLibusb(0, "open"));
  EXPECT_NO_THROW(checkLibusb(3, "listing the USB devices"));
  try {
    checkLibusb(-3, "claiming interface 0");
    FAIL() << "a refused claim passed";
  } catch (const UsbError& error) {
    EXPECT_EQ(error.kind(), UsbErrorKind::accessDenied);
    EXPECT_STREQ(error.what(), "claiming interface 0 failed: LIBUSB_ERROR_ACCESS");
  }
}

}  // namespace
}  // namespace orvane::platform
