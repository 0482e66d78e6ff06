#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::translation {

// One catalogue the editor reads: its namespace, display name and the
// resource folder of its "<locale>.json.gz" files.
struct TranslationCatalogSource {
  std::string messageNamespace;
  std::string label;
  std::string assetFolder;
};

// What switches the translation editor's catalogue on. Where a submission
// goes is the translation feedback port's (translation/ports.h).
struct TranslationEditorConfig {
  std::vector<TranslationCatalogSource> sources;  // read in this order
  std::string usageAsset;                          // one usage table for both namespaces, keyed by id
};

// The editor's configuration, filled once at start-up. While it is empty the
// catalogue loads as an empty list and submitting does nothing. UI thread only.
std::optional<TranslationEditorConfig>& translationEditorConfigHook();

}  // namespace orvane::translation
