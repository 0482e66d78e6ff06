#include <cstddef>
#include <cstdint>

#include "common/backend/backend_json.h"

// A harness reads as the app does; an alias declared in app/ counts here too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = orvane::common::BackendJson::parse(data, data + size, nullptr, false);
  return reply.is_discarded() ? 0 : 1;
}
