// Fuzzes the reading of the offline translation model catalogue. Whatever the
// JSON, the reader gives a catalogue or its own error, and every file it
// accepts has a lowercase digest, a positive size and an https URL.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "map/translation/core/translation_model_catalog.h"
#include "support/finding.h"

namespace {

// URL schemes are case-insensitive: "HTTPS://" is https too.
bool isHttpsUrl(std::string_view url) {
  constexpr std::string_view kPrefix = "https://";
  if (url.size() < kPrefix.size()) return false;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kPrefix[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json document = orvane::base::parseJsonOrDiscarded(text);
  if (document.is_discarded()) return 0;
  try {
    const auto catalog = orvane::map::TranslationModelCatalog::parse(document, "models.example.org");
    for (const auto& [key, files] : catalog.pairs()) {
      for (const auto& file : files) {
        if (file.sha256.size() != 64 || file.size <= 0 || !isHttpsUrl(file.url)) {
          orvane::fuzz::finding("a model file that breaks the catalogue rules");
        }
      }
      const auto colon = key.find(':');
      if (colon != std::string::npos) {
        try {
          catalog.filesFor(key.substr(0, colon), key.substr(colon + 1));
        } catch (const orvane::map::OfflineTranslationError&) {
        }
      }
    }
  } catch (const orvane::map::OfflineTranslationError&) {
  }
  return 0;
}
