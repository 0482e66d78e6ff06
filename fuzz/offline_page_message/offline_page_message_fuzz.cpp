// Fuzzes the reading of the engine page's messages: any text is a ready
// message, a reply or malformed, never a crash; a ready message is exactly an
// object whose "ready" is true.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "map/translation/core/offline_page_message.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto message = orvane::map::decodeOfflinePageMessage(text);
  const nlohmann::json document = orvane::base::parseJsonOrDiscarded(text);
  const bool object = !document.is_discarded() && document.is_object();
  if ((message.kind == orvane::map::OfflinePageMessage::Kind::malformed) == object) {
    orvane::fuzz::finding("a message read against its JSON shape");
  }
  if (message.kind == orvane::map::OfflinePageMessage::Kind::ready && !(document.value("ready", false) == true)) {
    orvane::fuzz::finding("a ready message without \"ready\": true");
  }
  return 0;
}
