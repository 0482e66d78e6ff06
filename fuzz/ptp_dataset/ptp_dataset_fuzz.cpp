// Fuzzes the readers of a camera's PTP datasets: a property descriptor, the
// DeviceInfo dataset and the strings and code arrays inside it. None may
// read past the bytes given, and what they answer must fit in them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "camera/ptp/core/ptp_dataset.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/core/ptp_prop_desc.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  using namespace orvane::camera;
  if (const auto desc = parsePtpPropDesc(bytes)) {
    const std::size_t width = ptpValueWidth(desc->dataType).value_or(0);
    if (width == 0) orvane::fuzz::finding("a descriptor of a type without a width");
    if (!desc->enumeration.empty() && 8 + 2 * width + desc->enumeration.size() * width > size) {
      orvane::fuzz::finding("an enumeration longer than the descriptor");
    }
  }
  if (const auto info = parsePtpDeviceInfo(bytes)) {
    const std::size_t codes = info->operations.size() + info->events.size() + info->deviceProperties.size() +
                              info->captureFormats.size() + info->imageFormats.size();
    if (2 * codes > size) orvane::fuzz::finding("more codes than the dataset holds");
  }
  for (std::size_t offset = 0; offset <= size && offset < 64; ++offset) {
    const PtpStringRead read = readPtpString(bytes, size, offset);
    if (read.next > size && offset < size) orvane::fuzz::finding("a string read past the data");
    if (const auto array = readPtpUint16Array(bytes, size, offset); array && array->next > size) {
      orvane::fuzz::finding("an array read past the data");
    }
  }
  if (hexBytes(bytes).size() != 2 * size) orvane::fuzz::finding("hex text of the wrong length");
  return 0;
}
