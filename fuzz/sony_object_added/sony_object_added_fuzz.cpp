// Fuzzes reading the object handle of a Sony_ObjectAdded event and the
// strings of an ObjectInfo dataset: any bytes give a value or none without
// reading past the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "camera/sony/core/sony_value_readers.h"
#include "camera/sony/core/sony_wire_values.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto handle = orvane::camera::parseObjectAddedHandle(bytes);
  if (handle && (*handle == 0 || *handle == 0xFFFFFFFF)) orvane::fuzz::finding("a handle that means none");
  for (std::size_t offset = 0; offset < size && offset < 64; ++offset) {
    const auto text = orvane::camera::readObjectInfoString(bytes, offset);
    if (text && text->offsetAfter > size) orvane::fuzz::finding("a string that ends past the data");
    const auto property = orvane::camera::readSonyStringValue(bytes, offset);
    if (property && property->offsetAfter > size) orvane::fuzz::finding("a property string past the data");
  }
  return 0;
}
