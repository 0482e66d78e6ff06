// Fuzzes the loopback server's request head reader: any bytes either read as
// a head whose path and query rebuild its target, or are refused with
// HttpRequestHeadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/http_request_head.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::platform;
  try {
    const HttpRequestHead head = parseHttpRequestHead(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string rebuilt = head.query.empty() && head.target.find('?') == std::string::npos
                                    ? head.path
                                    : head.path + "?" + head.query;
    if (rebuilt != head.target) orvane::fuzz::finding("path and query do not rebuild the target");
    if (head.target.empty() || head.target.front() != '/') orvane::fuzz::finding("a target that is no absolute path");
  } catch (const HttpRequestHeadError&) {
  }
  return 0;
}
