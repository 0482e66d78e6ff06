#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orvane::platform {

// A preference value whose JSON text is longer than this many bytes lives in
// a file of its own beside the preference file; the preference file keeps a
// small reference to it.
inline constexpr std::size_t kLargePreferenceValueBytes = 64 * 1024;

// The folder beside a preference file that holds its large values: "<name>.values" for "<name>.json".
std::filesystem::path preferenceValueFolder(const std::filesystem::path& preferenceFile);

// The files of a preference store's large values. Each file holds one value's
// JSON text; its name is the key, made safe for a file name, and a digest of
// key and value, so a new value never overwrites the file that the preference
// file still names until that file is replaced. The reference in the
// preference file names the file, its length and its SHA-256, so a file cut
// short or changed reads as absent rather than as another value.
class PreferenceValueFiles {
 public:
  explicit PreferenceValueFiles(const std::filesystem::path& preferenceFile);

  // Whether a value of the preference file is a reference to a value file.
  // No setter of the store writes an object, so none is taken for one.
  static bool isReference(const nlohmann::json& value);

  // The value's JSON text as it is written, when it is too long to stay in
  // the preference file; none otherwise.
  static std::optional<std::string> largeText(const nlohmann::json& value);

  // Writes `text` (a value's JSON text) to the key's file, through a new file
  // renamed over any old one, readable by the owner only, and answers the
  // reference to keep in the preference file; none with `error` set when it
  // cannot be written.
  std::optional<nlohmann::json> store(const std::string& key, const std::string& text, std::string& error) const;

  // The value a reference names; none with `why` set when its file is
  // missing, unreadable, of another length or digest, or not JSON.
  std::optional<nlohmann::json> load(const nlohmann::json& reference, std::string& why) const;

  // Removes the folder's files that no reference in `values` (the preference
  // file's object) names: those of removed or replaced keys, and any left by
  // a write that did not finish.
  void removeUnreferenced(const nlohmann::json& values) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace orvane::platform
