// Fuzzes the reading of the remote configuration: the backend's "Constant"
// reply (readRemoteConfigReply) and the cached values
// (readRemoteConfigCacheText) on the same bytes. Failures must be
// RemoteConfigFormatError; reply values never have an empty key, and the
// cache text of any values read must read back to them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/session/core/remote_config_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto check = [](const std::optional<RemoteConfigValues>& values) {
    if (!values) return;
    if (readRemoteConfigCacheText(remoteConfigCacheText(*values), "fuzz") != values) {
      orvane::fuzz::finding("cached values that do not read back");
    }
  };
  try {
    const auto values = readRemoteConfigReply(text, "fuzz");
    if (values && values->contains("")) orvane::fuzz::finding("a reply value under an empty key");
    check(values);
  } catch (const RemoteConfigFormatError&) {
  }
  try {
    check(readRemoteConfigCacheText(text, "fuzz"));
  } catch (const RemoteConfigFormatError&) {
  }
  return 0;
}
