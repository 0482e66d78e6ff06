// Fuzzes the naming of HUXt frame sets from the animation's reply headers:
// the input is split at its first newline into an ETag and a Last-Modified
// value. Any bytes give a folder name of at most 40 letters and digits before
// "_" and the size word, and the
// frame comparison is symmetric and reflexive.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "support/finding.h"
#include "weather/space_weather/core/huxt_frame_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\n');
  const std::optional<std::string> etag = text.substr(0, cut);
  const std::optional<std::string> lastModified =
      cut == std::string::npos ? std::nullopt : std::optional<std::string>(text.substr(cut + 1));
  const std::string sizeWord = huxtSizeWord();
  for (const auto& version : {huxtVersionText(etag, lastModified), huxtVersionText(std::nullopt, lastModified, size)}) {
    if (!version) continue;
    const std::string name = huxtFrameSetName(*version, sizeWord);
    if (!name.ends_with("_" + sizeWord)) orvane::fuzz::finding("a set name without its size word");
    const std::string kept = name.substr(0, name.size() - sizeWord.size() - 1);
    if (kept.size() > 40) orvane::fuzz::finding("more than 40 version characters kept");
    for (char c : kept) {
      const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      if (!alphanumeric) orvane::fuzz::finding("a character other than a letter or digit in a set name");
    }
  }
  if (!framesLookEqual(text, text)) orvane::fuzz::finding("a frame unlike itself");
  if (framesLookEqual(text, lastModified.value_or("")) != framesLookEqual(lastModified.value_or(""), text)) {
    orvane::fuzz::finding("an asymmetric frame comparison");
  }
  return 0;
}
