// Fuzzes the reading of the translation override file (MessageOverrideStore's
// load), a JSON file in the support folder that the user or a crash may have
// damaged. A load never throws (failures are logged); after an edit is saved,
// a fresh store must load the file without failure and hold the same entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "common/l10n/message_override_store.h"
#include "base/json_parse.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::common::MessageOverrideStore;
using orvane::common::translationOverridesFile;
using orvane::fuzz::finding;
using orvane::fuzz::runTask;

constexpr const char* kProbeLocale = "fuzz";

// The locales the file text names, read here independently of the store.
std::set<std::string> localesNamedIn(const std::string& text) {
  std::set<std::string> locales{kProbeLocale};
  const auto root = orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(text);
  if (!root.is_object() || !root.contains("items") || !root["items"].is_object()) return locales;
  for (const auto& [messageNamespace, perLocale] : root["items"].items()) {
    if (!perLocale.is_object()) continue;
    for (const auto& [locale, keys] : perLocale.items()) locales.insert(locale);
  }
  return locales;
}

// Damaged files kept aside by earlier runs.
void removeKeptCopies(const std::filesystem::path& file) {
  for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
    if (item.path().filename().string().starts_with(file.filename().string() + ".")) {
      std::filesystem::remove(item.path());
    }
  }
}

std::shared_ptr<MessageOverrideStore> loadedStore() {
  auto store = MessageOverrideStore::create();
  runTask(store->ensureOverridesLoaded());
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = translationOverridesFile();
  std::filesystem::create_directories(file.parent_path());
  removeKeptCopies(file);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  const auto store = loadedStore();
  // A save after a failed load first merges the file back in and keeps a
  // damaged one aside; either way the file written must read back.
  store->setOverrideText("cards", "fuzz_probe", kProbeLocale, "", "probe");
  runTask(store->whenSaved());

  const auto reloaded = loadedStore();
  if (reloaded->loadFailed()) finding("the saved override file does not load");
  if (reloaded->overrideTextFor("cards", kProbeLocale, "fuzz_probe") != "probe") finding("the saved edit is lost");
  for (const std::string& locale : localesNamedIn(text)) {
    if (reloaded->overrideEntriesForLocale(locale) != store->overrideEntriesForLocale(locale)) {
      finding("the entries of locale \"" + locale + "\" change on saving");
    }
  }
  return 0;
}
