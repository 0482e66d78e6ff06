#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/l10n/message_override_store.h"
#include "support/task_runner.h"
#include "translation/translation_editor_config.h"

namespace orvane::translation::testing {

// The editor's configuration over the test catalogues of fixtures.qrc: one
// source "viviz" (folder "fixtures/l10n_catalog/app") and its usage table.
inline TranslationEditorConfig fixtureConfig() {
  return {{{"viviz", "Orvane Zuzur", "fixtures/l10n_catalog/app"}}, "fixtures/l10n_catalog/app/usage.json.gz"};
}

// The editor's configuration of the application: the shipped catalogues.
inline TranslationEditorConfig shippedConfig() {
  return {{{"viviz", "Orvane Zuzur", "assets/l10n_catalog/viviz"},
           {"cards", "Orvane", "packages/orvane_cards/assets/l10n_catalog/cards"}},
          "assets/l10n_catalog/viviz/usage.json.gz"};
}

// Installs a configuration for one test and leaves the hook and the
// process's override store as they were (empty) afterwards.
class EditorState {
 public:
  explicit EditorState(std::optional<TranslationEditorConfig> config = std::nullopt) {
    translationEditorConfigHook() = std::move(config);
  }
  ~EditorState() {
    translationEditorConfigHook().reset();
    auto& store = common::MessageOverrideStore::instance();
    orvane::testing::runTask(store.whenSaved());
    store.resetForTesting();
  }
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;
};

}  // namespace orvane::translation::testing
