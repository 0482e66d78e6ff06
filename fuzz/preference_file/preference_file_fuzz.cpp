// Fuzzes the reading of the preference file (Preferences), which an older
// edition, another running instance, a hand edit or a damaged disk may have
// left. The store opens whatever the file holds; after it writes a change,
// a store over the file reads every key as the first store did, the change
// included, and finds no problem with it.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/preferences.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::fuzz::finding;
using orvane::platform::Preferences;
using orvane::platform::PreferencesProblemKind;

using Reading = std::tuple<std::optional<bool>, std::optional<std::int64_t>, std::optional<double>,
                           std::optional<std::string>, std::optional<std::vector<std::string>>>;

std::map<std::string, Reading> readings(const Preferences& prefs) {
  std::map<std::string, Reading> all;
  for (const std::string& key : prefs.keys()) {
    all[key] = {prefs.getBool(key), prefs.getInt(key), prefs.getDouble(key), prefs.getString(key),
                prefs.getStringList(key)};
  }
  return all;
}

std::filesystem::path folder() {
  static const QTemporaryDir dir;
  if (!dir.isValid()) finding("cannot create a temporary folder");
  return std::filesystem::path(dir.path().toStdString()) / "config";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file, the lock and any damaged file moved aside go with each round.
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  const std::filesystem::path file = folder() / "Orvane Zuzur.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  try {
    std::map<std::string, Reading> written;
    {
      Preferences prefs(file);
      (void)readings(prefs);
      prefs.setString("fuzz.written", "yes");
      prefs.flush();
      if (const auto problem = prefs.problem(); problem && problem->kind != PreferencesProblemKind::damaged) {
        finding("the change was not written: " + problem->detail);
      }
      written = readings(prefs);
    }
    const Preferences again(file);
    if (again.problem()) finding("the written file has a problem: " + again.problem()->detail);
    if (readings(again) != written) finding("the written file reads otherwise than the store that wrote it");
  } catch (const std::exception& error) {
    finding(std::string("the store threw: ") + error.what());
  }
  return 0;
}
