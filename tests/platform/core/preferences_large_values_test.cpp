/*
 * Checks how the preference store keeps large values in files of their own beside its JSON file.
 * The tests write through Preferences, flush, and then compare three views: the JSON text, the
 * files in the value folder, and what another store object on the same path reads back. They cover
 * the size limit, the move of old inline values, replacement and removal, and value files damaged
 * behind the store's back. Each test uses its own file names under the test home, so no store sees
 * another's values.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "platform/core/preference_value_files.h"
#include "support/log_capture.h"
#include "support/test_isolation.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The mask keeps the set-id and sticky bits along with the permissions. A failed stat gives
// 0xFFFF, which is above the largest masked value, 07777, so a missing file fails each comparison
// with a real mode.
unsigned fileMode(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0xFFFF;
  return info.st_mode & 07777;
}

// A missing folder counts as empty, because directory_iterator would throw on it. A test can thus
// expect zero files whether or not the folder exists.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  if (!std::filesystem::is_directory(folder)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path());
  return out;
}

// A text whose JSON form (with its two quotes) is exactly `jsonBytes` long.
std::string textOfJsonSize(std::size_t jsonBytes, char fill = 'A') { return std::string(jsonBytes - 2, fill); }

std::filesystem::path storeFile(const std::string& name) { return orvane::testing::testHome() / "config" / name; }

// Values up to the limit stay in the JSON file; larger ones live in files of
// their own beside it and read back the same, here and in another instance.
TEST(PreferencesLargeValues, ValuesAboveTheLimitLiveInFilesBesideTheJson) {
  const std::filesystem::path file = storeFile("store.json");
  const std::filesystem::path folder = preferenceValueFolder(file);
  EXPECT_EQ(folder.parent_path(), file.parent_path());
  struct Case {
    std::string key;
    json value;
    bool inFile;
  };
  std::vector<std::string> bigList(2000, std::string(40, 'l'));
  // The first two cases pin the limit from both sides, one JSON byte apart. The list is measured
  // by its JSON form too: 2000 names of 42 bytes with their quotes, 1999 commas and 2 brackets
  // make 86,001 bytes in compact form. The keys with slashes, dots and non-ASCII letters check
  // that a key cannot steer where its file is created.
  const Case cases[] = {
      {"at_the_limit", textOfJsonSize(kLargePreferenceValueBytes), false},
      {"one_byte_over", textOfJsonSize(kLargePreferenceValueBytes + 1), true},
      {"marker.photo/../../escape", textOfJsonSize(300'000, 'p'), true},
      {"caf\u00e9 \u00fcbersicht \u2603", textOfJsonSize(100'000, 'u'), true},
      {"recent_names", bigList, true},
      {"small", "x", false},
  };
  {
    Preferences prefs(file);
    for (const Case& c : cases) {
      if (c.value.is_string()) {
        prefs.setString(c.key, c.value.get<std::string>());
      } else {
        prefs.setStringList(c.key, c.value.get<std::vector<std::string>>());
      }
    }
    prefs.flush();
  }
  const json onDisk = json::parse(fileText(file));
  std::size_t filed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(onDisk.contains(c.key));
    // A key whose value was moved out stays in the JSON, but with something other than the value
    // under it.
    EXPECT_EQ(onDisk.at(c.key) == c.value, !c.inFile) << "only values up to the limit are inline";
    filed += c.inFile ? 1 : 0;
  }
  // One value of exactly the limit is inline; the 4096 bytes leave room for the keys, the small
  // value and what stands in for the moved ones.
  EXPECT_LT(std::filesystem::file_size(file), kLargePreferenceValueBytes + 4096);
  const auto files = filesIn(folder);
  EXPECT_EQ(files.size(), filed);
  EXPECT_EQ(fileMode(folder), 0700u);
  for (const auto& f : files) {
    EXPECT_EQ(f.parent_path(), folder) << "no key leads a file out of its folder";
    EXPECT_EQ(fileMode(f), 0600u) << f;
  }
  const Preferences again(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.value.is_string()) {
      EXPECT_EQ(again.getString(c.key), c.value.get<std::string>());
    } else {
      EXPECT_EQ(again.getStringList(c.key), c.value.get<std::vector<std::string>>());
    }
    EXPECT_TRUE(again.containsKey(c.key));
  }
  // A moved value must count as one key, with no extra entry for its file.
  EXPECT_EQ(again.keys().size(), std::size(cases));
}

// A file written before values moved out, holding them inline, is rewritten
// at its first open with nothing lost.
TEST(PreferencesLargeValues, AnOldFileWithLargeInlineValuesIsMigratedAtItsFirstOpen) {
  const std::filesystem::path file = storeFile("old.json");
  const std::string photo = textOfJsonSize(6 * 1024 * 1024, 'Q');
  const std::string cache = textOfJsonSize(200'000, 'c');
  const json old = {{"aircraft_corridors_cache_v1", cache},
                    {"marker_photo", photo},
                    {"app_locale", "de"},
                    {"count", 7},
                    {"recent", {"a", "b"}}};
  writeText(file, old.dump(2));
  const auto before = std::filesystem::file_size(file);
  {
    // The store is const and only read, so the rewrite checked below must come from opening it,
    // not from a setter or a flush.
    const Preferences prefs(file);
    EXPECT_EQ(prefs.getString("marker_photo"), photo);
    EXPECT_EQ(prefs.getString("aircraft_corridors_cache_v1"), cache);
  }
  const auto after = std::filesystem::file_size(file);
  std::cout << "preference file with inline values: " << before << " bytes; after its first open: " << after
            << " bytes\n";
  RecordProperty("json_bytes_before", std::to_string(before));
  RecordProperty("json_bytes_after", std::to_string(after));
  // The two large texts made up more than 6 MB of the old file; what is left inline is a locale, a
  // number, a short list and the entries for the moved values.
  EXPECT_LT(after, 2048u);
  EXPECT_EQ(filesIn(preferenceValueFolder(file)).size(), 2u);
  const Preferences again(file);
  // Goes through the original keys, so one lost in the move is named in the failure.
  for (const auto& [key, value] : old.items()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(again.containsKey(key));
  }
  EXPECT_EQ(again.getString("marker_photo"), photo);
  EXPECT_EQ(again.getString("aircraft_corridors_cache_v1"), cache);
  EXPECT_EQ(again.getString("app_locale"), "de");
  EXPECT_EQ(again.getInt("count"), 7);
  EXPECT_EQ(again.getStringList("recent"), (std::vector<std::string>{"a", "b"}));
}

// An overwrite replaces the key's file, a small value or a removal takes it
// away, and so does clearing the store; another instance sees each state.
TEST(PreferencesLargeValues, OverwritingRemovingAndClearingReplaceOrRemoveTheFiles) {
  const std::filesystem::path file = storeFile("turns.json");
  const std::filesystem::path folder = preferenceValueFolder(file);
  const std::string first = textOfJsonSize(100'000, '1');
  const std::string second = textOfJsonSize(120'000, '2');
  Preferences prefs(file);
  // Opened before any change, so its view is out of date after each step and it has to catch up
  // from disk.
  Preferences other(file);
  // The steps build on each other: each starts from the state the one before left, so their order
  // matters. `value` is what all readers must see afterwards, with nullopt for an absent key, and
  // `files` is how many value files may remain.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<std::string> value;
    std::size_t files;
  };
  const Step steps[] = {
      {"set large", [&] { prefs.setString("photo", first); }, first, 1},
      {"overwrite large", [&] { prefs.setString("photo", second); }, second, 1},
      {"overwrite small", [&] { prefs.setString("photo", "tiny"); }, "tiny", 0},
      {"large again", [&] { prefs.setString("photo", first); }, first, 1},
      {"remove", [&] { prefs.remove("photo"); }, std::nullopt, 0},
      {"large then clear",
       [&] {
         prefs.setString("photo", second);
         // Without this flush the large value might not be on disk yet, and clear() would have no
         // file to take away.
         prefs.flush();
         ASSERT_EQ(filesIn(folder).size(), 1u);
         prefs.clear();
       },
       std::nullopt, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    prefs.flush();
    // This store has no change of its own; the flush is there to take in what the other one wrote.
    other.flush();
    // After "overwrite large" the count is still 1, so the file of the first value must be gone
    // and not left beside the new one.
    EXPECT_EQ(filesIn(folder).size(), step.files);
    EXPECT_EQ(prefs.getString("photo"), step.value);
    EXPECT_EQ(other.getString("photo"), step.value) << "another instance reads the same";
    EXPECT_EQ(Preferences(file).getString("photo"), step.value);
  }
}

// A value whose file went missing or was cut short reads as absent, with a
// log line naming the key; the other keys read on, and nothing is taken for
// the value that is not its own.
TEST(PreferencesLargeValues, AMissingOrDamagedValueFileReadsAsAbsentWithALogLine) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  const Case cases[] = {
      {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
      {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 1000); }},
      {"other bytes of the same length",
       [](const std::filesystem::path& f) {
         std::string text = fileText(f);
         // One changed byte at the same length: the value is all 'k', so 'Z' is sure to differ,
         // and a check of the size alone would not notice.
         text[text.size() / 2] = 'Z';
         writeText(f, text);
       }},
      {"a folder in its place",
       [](const std::filesystem::path& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
       }},
  };
  const std::string photo = textOfJsonSize(90'000, 'k');
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh store for each case (spoilt0.json, spoilt1.json and so on) keeps one case's damage
    // out of the next.
    const std::filesystem::path file = storeFile("spoilt" + std::to_string(n++) + ".json");
    {
      Preferences prefs(file);
      prefs.setString("marker_photo", photo);
      prefs.setInt("count", 3);
      prefs.flush();
    }
    const auto files = filesIn(preferenceValueFolder(file));
    // Stops here if there is no file, since front() on an empty vector is undefined.
    ASSERT_EQ(files.size(), 1u);
    c.spoil(files.front());
    // Capturing starts before the store is opened, so the line is caught whether it is logged on
    // opening or on the first read.
    orvane::testing::LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.getString("marker_photo"), std::nullopt);
    EXPECT_FALSE(prefs.containsKey("marker_photo"));
    EXPECT_EQ(prefs.getInt("count"), 3);
    EXPECT_TRUE(log.contains("[preferences] marker_photo")) << "the log names the key";
    prefs.setString("marker_photo", "again");
    prefs.flush();
    EXPECT_EQ(Preferences(file).getString("marker_photo"), "again") << "a new value takes the key back";
  }
}

}  // namespace
}  // namespace orvane::platform
