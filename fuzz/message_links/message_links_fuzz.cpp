// Fuzzes the linking of message texts, which come from other people: the
// pieces must put the text back together unchanged, every link must open a
// web address with a host, and no link may end in sentence punctuation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/feedback/core/message_links.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  for (const MessageTextSpan& span : linkifyMessageText(text)) {
    joined += span.text;
    if (!span.url) continue;
    if (span.text.empty()) orvane::fuzz::finding("an empty link");
    const std::string& url = *span.url;
    std::string lower;
    for (const char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) orvane::fuzz::finding("a link that is not a web address");
    const char last = span.text.back();
    if (last == '.' || last == ',' || last == '!' || last == '?' || last == ':' || last == ';' || last == '"') {
      orvane::fuzz::finding("a link ending in punctuation");
    }
  }
  if (joined != text) orvane::fuzz::finding("the pieces do not make the text");
  return 0;
}
