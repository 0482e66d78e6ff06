#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "translation/translation_edit_session.h"

class QWidget;

namespace orvane::translation {

// One catalogue the editor reads: its namespace, display name and the
// resource folder of its "<locale>.json.gz" files.
struct TranslationCatalogSource {
  std::string messageNamespace;
  std::string label;
  std::string assetFolder;
};

// Sends a session as a translation suggestion from the view `context`.
using TranslationSubmitHook = std::function<QCoro::Task<>(QWidget* context, TranslationEditSession session)>;

// What switches the translation editor's catalogue and submission on.
struct TranslationEditorConfig {
  std::vector<TranslationCatalogSource> sources;  // read in this order
  std::string usageAsset;                          // one usage table for both namespaces, keyed by id
  TranslationSubmitHook submitHook;
};

// The editor's configuration, filled once at start-up. While it is empty the
// catalogue loads as an empty list and submitting does nothing. UI thread only.
std::optional<TranslationEditorConfig>& translationEditorConfigHook();

}  // namespace orvane::translation
