#include "common/l10n/message_override_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::ordered_json;
using orvane::testing::LogCapture;
using orvane::testing::runTask;

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

Json readFileJson() { return Json::parse(readText(translationOverridesFile())); }

std::vector<std::filesystem::path> damagedCopies() {
  std::vector<std::filesystem::path> copies;
  const auto file = translationOverridesFile();
  for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
    if (item.path().filename().string().starts_with(file.filename().string() + ".damaged-")) {
      copies.push_back(item.path());
    }
  }
  return copies;
}

std::vector<std::string> keysOf(const std::vector<MessageOverrideEntry>& entries) {
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.messageNamespace + ":" + entry.key);
  return keys;
}

// A store that has loaded the given file text.
std::shared_ptr<MessageOverrideStore> storeLoadedFrom(const std::string& fileText) {
  writeText(translationOverridesFile(), fileText);
  auto store = MessageOverrideStore::create();
  runTask(store->ensureOverridesLoaded());
  return store;
}

TEST(MessageOverrideStore, EditsAreSavedInOrderAndLoadBackTheSame) {
  auto store = MessageOverrideStore::create();
  runTask(store->ensureOverridesLoaded());
  EXPECT_EQ(store->revision().value(), 0) << "a missing file is an empty store";

  store->setOverrideText("viviz", "hmsel_model_transform_mode", "de", "Modus", "Transformmodus");
  store->setOverrideText("cards", "measure_angle_invalid", "de", "", "Ungültiger Winkel");
  store->setOverrideText("cards", "lm_calibrate_prompt", "de", "Kalibrieren", "Jetzt kalibrieren");
  store->setOverrideText("cards", "measure_angle_invalid", "fr", "Angle invalide", "Angle non valable");
  EXPECT_EQ(store->revision().value(), 4);
  runTask(store->whenSaved());

  const Json file = readFileJson();
  EXPECT_EQ(file["v"], 1);
  const Json expectedItems = Json::parse(R"({
    "viviz": {"de": {"hmsel_model_transform_mode": {"text": "Transformmodus", "original": "Modus"}}},
    "cards": {
      "de": {
        "measure_angle_invalid": {"text": "Ungültiger Winkel", "original": ""},
        "lm_calibrate_prompt": {"text": "Jetzt kalibrieren", "original": "Kalibrieren"}
      },
      "fr": {"measure_angle_invalid": {"text": "Angle non valable", "original": "Angle invalide"}}
    }
  })");
  EXPECT_EQ(file["items"], expectedItems) << file.dump(2);

  auto reloaded = MessageOverrideStore::create();
  runTask(reloaded->ensureOverridesLoaded());
  EXPECT_EQ(reloaded->revision().value(), 1);
  EXPECT_EQ(reloaded->overrideEntriesForLocale("de"), store->overrideEntriesForLocale("de"));
  EXPECT_EQ(keysOf(reloaded->overrideEntriesForLocale("de")),
            (std::vector<std::string>{"viviz:hmsel_model_transform_mode", "cards:measure_angle_invalid",
                                      "cards:lm_calibrate_prompt"}));
  EXPECT_EQ(reloaded->overrideTextFor("cards", "fr", "measure_angle_invalid"), "Angle non valable");
  EXPECT_EQ(reloaded->overrideTextFor("cards", "en", "measure_angle_invalid"), std::nullopt);
}

TEST(MessageOverrideStore, ReplacingAnEntryKeepsItsPlace) {
  auto store = MessageOverrideStore::create();
  store->setOverrideText("cards", "a", "de", "A", "A1");
  store->setOverrideText("cards", "b", "de", "B", "B1");
  store->setOverrideText("cards", "a", "de", "A", "A2");
  EXPECT_EQ(keysOf(store->overrideEntriesForLocale("de")), (std::vector<std::string>{"cards:a", "cards:b"}));
  EXPECT_EQ(store->overrideTextFor("cards", "de", "a"), "A2");
  runTask(store->whenSaved());
}

TEST(MessageOverrideStore, ATextEqualToTheOriginalRemovesTheEntry) {
  auto store = MessageOverrideStore::create();
  store->setOverrideText("cards", "k", "de", "Original", "Original");
  EXPECT_EQ(store->revision().value(), 0) << "nothing to remove: no save";
  runTask(store->whenSaved());
  EXPECT_FALSE(std::filesystem::exists(translationOverridesFile()));

  store->setOverrideText("cards", "k", "de", "Original", "Edited");
  store->setOverrideText("cards", "k", "de", "Original", "Original");
  EXPECT_EQ(store->revision().value(), 2);
  EXPECT_FALSE(store->hasOverridesFor("cards", "de"));
  runTask(store->whenSaved());
  EXPECT_EQ(readFileJson()["items"], Json::object()) << "no empty namespace or locale objects are written";
}

TEST(MessageOverrideStore, RemovingTheLastKeysDropsTheLocaleAndNamespace) {
  auto store = MessageOverrideStore::create();
  store->setOverrideText("cards", "a", "de", "", "x");
  store->setOverrideText("cards", "b", "fr", "", "y");
  store->setOverrideText("viviz", "c", "de", "", "z");
  store->removeOverride("cards", "de", "a");
  store->removeOverride("cards", "de", "missing");
  EXPECT_EQ(store->revision().value(), 4) << "removing nothing does not save";
  runTask(store->whenSaved());
  EXPECT_EQ(readFileJson()["items"],
            Json::parse(R"({"cards": {"fr": {"b": {"text": "y", "original": ""}}},
                            "viviz": {"de": {"c": {"text": "z", "original": ""}}}})"));
  store->removeOverride("cards", "fr", "b");
  runTask(store->whenSaved());
  EXPECT_EQ(readFileJson()["items"], Json::parse(R"({"viviz": {"de": {"c": {"text": "z", "original": ""}}}})"));
}

TEST(MessageOverrideStore, ReconcileAcceptsSubmittedEditsAndDropsUnsubmittedOnes) {
  auto store = storeLoadedFrom(R"({"v": 1, "items": {"cards": {"de": {
      "taken_submitted": {"text": "Neu", "original": "Alt", "submitted": true},
      "taken_unsubmitted": {"text": "Auch neu", "original": "Alt"},
      "differs": {"text": "Meins", "original": "Alt", "submitted": true},
      "no_catalogue_text": {"text": "Nur hier", "original": ""}
  }}}})");
  const auto revision = store->revision().value();
  store->reconcileOverridesWithCatalogue("de", {{"cards:taken_submitted", "Neu"},
                                                {"cards:taken_unsubmitted", "Auch neu"},
                                                {"cards:differs", "Anders"},
                                                {"viviz:no_catalogue_text", "Nur hier"}});
  EXPECT_EQ(store->revision().value(), revision + 1);

  EXPECT_EQ(store->overrideTextFor("cards", "de", "taken_submitted"), std::nullopt)
      << "an accepted edit no longer replaces the generated text";
  ASSERT_TRUE(store->overrideEntryFor("cards", "de", "taken_submitted"));
  EXPECT_TRUE(store->overrideEntryFor("cards", "de", "taken_submitted")->accepted);
  EXPECT_EQ(store->pendingOverrideEntryFor("cards", "de", "taken_submitted"), std::nullopt);
  EXPECT_EQ(store->overrideEntryFor("cards", "de", "taken_unsubmitted"), std::nullopt);
  EXPECT_EQ(store->overrideTextFor("cards", "de", "differs"), "Meins");
  EXPECT_EQ(store->overrideTextFor("cards", "de", "no_catalogue_text"), "Nur hier");
  EXPECT_TRUE(store->hasOverridesFor("cards", "de"));
  EXPECT_EQ(keysOf(store->pendingOverrideEntriesForLocale("de")),
            (std::vector<std::string>{"cards:differs", "cards:no_catalogue_text"}));

  runTask(store->whenSaved());
  const Json items = readFileJson()["items"]["cards"]["de"];
  EXPECT_EQ(items["taken_submitted"],
            Json::parse(R"({"text": "Neu", "original": "Alt", "submitted": true, "accepted": true})"));
  EXPECT_FALSE(items.contains("taken_unsubmitted"));

  const auto before = store->revision().value();
  store->reconcileOverridesWithCatalogue("de", {{"cards:taken_submitted", "Neu"}});
  EXPECT_EQ(store->revision().value(), before) << "an accepted entry is not matched again";
}

TEST(MessageOverrideStore, ReadingSkipsWhatDoesNotHaveTheExpectedShape) {
  auto store = storeLoadedFrom(R"({"items": {
      "cards": {"de": {
          "ok": {"text": "T", "original": null, "submitted": "yes", "accepted": 1},
          "no_text": {"original": "x"},
          "text_number": {"text": 5},
          "not_object": "T",
          "flags": {"text": "F", "submitted": true}
      }, "fr": 3},
      "viviz": []
  }})");
  EXPECT_FALSE(store->loadFailed());
  const auto entries = store->overrideEntriesForLocale("de");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (MessageOverrideEntry{"cards", "de", "ok", "T", "", false, false}));
  EXPECT_EQ(entries[1], (MessageOverrideEntry{"cards", "de", "flags", "F", "", true, false}));

  for (const char* shape : {"[]", R"({"items": []})", R"({"v": 1})"}) {
    auto other = storeLoadedFrom(shape);
    EXPECT_FALSE(other->loadFailed()) << shape;
    EXPECT_EQ(other->revision().value(), 0) << shape;
  }
}

TEST(MessageOverrideStore, AnUndecodableFileIsKeptAsideBeforeTheNextSave) {
  const std::string damaged = R"({"v": 1, "items": {"cards": {"de": {"k": {"text": "T")";
  LogCapture log;
  auto store = storeLoadedFrom(damaged);
  EXPECT_TRUE(store->loadFailed());
  EXPECT_FALSE(store->loadStarted()) << "a later call loads again";
  EXPECT_TRUE(log.contains("translation overrides: load failed: "));
  EXPECT_EQ(readText(translationOverridesFile()), damaged);

  store->setOverrideText("cards", "k2", "de", "", "Neu");
  runTask(store->whenSaved());
  EXPECT_FALSE(store->loadFailed());
  EXPECT_TRUE(store->loadStarted());
  const auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies[0]), damaged) << "the damaged content is kept unchanged";
  EXPECT_EQ(readFileJson()["items"], Json::parse(R"({"cards": {"de": {"k2": {"text": "Neu", "original": ""}}}})"));
  EXPECT_FALSE(log.contains("save failed"));
}

TEST(MessageOverrideStore, AFileNestedTooDeepIsDamaged) {
  LogCapture log;
  auto store = storeLoadedFrom(R"({"v": 1, "items": {"cards": {"de": {"k": {"text": "T", "x": )" +
                               std::string(200, '[') + std::string(200, ']') + "}}}}}");
  EXPECT_TRUE(store->loadFailed());
  EXPECT_TRUE(store->overrideEntriesForLocale("de").empty());
  EXPECT_TRUE(log.contains("nests deeper than 128 levels"));
}

TEST(MessageOverrideStore, ABadOriginalFailsTheLoadButKeepsTheEntriesReadBeforeIt) {
  auto store = storeLoadedFrom(R"({"items": {"cards": {"de": {
      "first": {"text": "Eins", "original": "One"},
      "bad": {"text": "Zwei", "original": 2},
      "after": {"text": "Drei", "original": "Three"}
  }}}})");
  EXPECT_TRUE(store->loadFailed());
  EXPECT_EQ(keysOf(store->overrideEntriesForLocale("de")), std::vector<std::string>{"cards:first"});

  store->setOverrideText("cards", "first", "de", "One", "Erstens");
  runTask(store->whenSaved());
  EXPECT_EQ(damagedCopies().size(), 1u);
  const Json saved = readFileJson()["items"]["cards"]["de"];
  EXPECT_EQ(saved["first"]["text"], "Erstens") << "what is in memory wins over the file";
  EXPECT_FALSE(saved.contains("after"));
}

TEST(MessageOverrideStore, AnUnreadableFileFailsEverySaveAndStaysAsItIs) {
  std::filesystem::create_directory(translationOverridesFile());
  LogCapture log;
  auto store = MessageOverrideStore::create();
  runTask(store->ensureOverridesLoaded());
  EXPECT_TRUE(store->loadFailed());

  store->setOverrideText("cards", "k", "de", "", "Neu");
  runTask(store->whenSaved());
  EXPECT_TRUE(log.contains("translation overrides: save failed: "));
  EXPECT_TRUE(store->loadFailed());
  EXPECT_EQ(store->overrideTextFor("cards", "de", "k"), "Neu") << "the edit stays in memory";
  EXPECT_TRUE(std::filesystem::is_directory(translationOverridesFile()));
  EXPECT_TRUE(damagedCopies().empty());

  std::filesystem::remove(translationOverridesFile());
  store->setOverrideText("cards", "k", "de", "", "Neuer");
  runTask(store->whenSaved());
  EXPECT_FALSE(store->loadFailed());
  EXPECT_EQ(readFileJson()["items"]["cards"]["de"]["k"]["text"], "Neuer");
}

TEST(MessageOverrideStore, ReadsTheFileOnlyOnce) {
  auto store = MessageOverrideStore::create();
  runTask(store->ensureOverridesLoaded());
  writeText(translationOverridesFile(), R"({"items": {"cards": {"de": {"k": {"text": "File"}}}}})");
  runTask(store->ensureOverridesLoaded());
  EXPECT_FALSE(store->hasOverridesFor("cards", "de")) << "the file is read only once";
}

}  // namespace
}  // namespace orvane::common
