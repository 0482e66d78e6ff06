#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/mobile_import/core/mobile_data_sets.h"

namespace orvane::user_data {

// The largest picture copied across: 2 MiB.
inline constexpr std::size_t kMaxMobilePictureBytes = 2'097'152;

// The picture copy of one import: where the pictures come from, this
// application's marker picture folder (looked up on first use) and the names
// already handled, so that a picture several markers share is copied once.
struct MobilePictureImporter {
  MobileDataFolder folder;
  std::function<std::filesystem::path()> picturesDirectoryLookup;
  std::optional<std::filesystem::path> picturesDirectory;
  std::set<std::string, std::less<>> handled;
};

// What the copy of one marker's pictures gave: the references to store with
// the marker and the counts of pictures copied and left unresolved.
struct MobilePictureResult {
  std::vector<std::string> pictures;
  int copied = 0;
  int unresolved = 0;
};

// The file name now used for one reference and whether it was written now.
struct MobilePictureCopy {
  std::string name;
  bool written = false;
};

// Copies the pictures the references name into the marker picture folder:
// "SERVER:" references stay as they are; "EMBED:" ones carry their bytes as
// Base64; a path reaching "/pictures/" is read inside the pictures folder,
// another absolute path only inside the chosen folder, any other path inside
// the pictures folder (never above it). A reference that cannot be resolved
// counts as unresolved. Throws std::filesystem::filesystem_error when a
// picture read from a file cannot be written.
MobilePictureResult importMarkerPictures(MobilePictureImporter& importer, const std::vector<std::string>& references);

// Writes the bytes under `name` in the marker picture folder unless a file of
// that name is there already (it is kept). Throws filesystem_error when the
// file cannot be written.
MobilePictureCopy storeImportedPicture(MobilePictureImporter& importer, const std::string& name,
                                       const std::string& bytes);

}  // namespace orvane::user_data
