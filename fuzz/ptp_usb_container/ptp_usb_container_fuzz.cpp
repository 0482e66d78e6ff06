// Fuzzes the readers of the PTP containers the host hands back from a USB
// camera: response, event and data containers. Faults must be
// PtpUsbContainerError; what is read must fit in the container.
#include <cstddef>
#include <cstdint>
#include <span>

#include "camera/ptp/core/ptp_usb_container.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::camera;
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    if (12 + 4 * readPtpUsbResponse(bytes, "fuzzed host").parameters.size() != size) {
      orvane::fuzz::finding("response parameters that do not fill the container");
    }
  } catch (const PtpUsbContainerError&) {
  }
  try {
    readPtpUsbEvent(bytes, "fuzzed host");
  } catch (const PtpUsbContainerError&) {
  }
  try {
    if (readPtpUsbDataPayload(bytes, "fuzzed host").size() + 12 != size) orvane::fuzz::finding("a data payload of the wrong size");
  } catch (const PtpUsbContainerError&) {
  }
  return 0;
}
