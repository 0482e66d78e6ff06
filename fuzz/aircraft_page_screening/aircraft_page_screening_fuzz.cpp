// Fuzzes the screening of pages and failure texts that aircraft sources
// answer with: page kinds, error-page marks, the short and long snippets and
// the origin of an address. Snippets must stay valid cuts of their limits;
// an origin is either a scheme and host or a UrlOriginError.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "aerospace/aircraft/core/aircraft_feed_screening.h"
#include "support/finding.h"

namespace {

std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(isBlockedFailureText(text));
  static_cast<void>(looksLikeErrorPage(text));
  for (const std::optional<int> status : {std::optional<int>{}, std::optional<int>{429}, std::optional<int>{500}}) {
    static_cast<void>(classifyWebViewPage(text, status));
  }
  // 120 characters and the ellipsis.
  if (characters(shortErrorSnippet(text)) > 121) orvane::fuzz::finding("a short snippet over its limit");
  if (characters(clipResponseText(text)) > 2001) orvane::fuzz::finding("a clipped text over its limit");
  const std::string history = prependErrorLine("older", text);
  if (!history.ends_with("older")) orvane::fuzz::finding("the error history lost its older line");
  try {
    const std::string origin = urlOrigin(text);
    if (origin.find("://") == std::string::npos) orvane::fuzz::finding("an origin without a scheme");
  } catch (const UrlOriginError&) {
  }
  return 0;
}
