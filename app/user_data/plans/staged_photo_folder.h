#pragma once

#include <filesystem>
#include <string_view>

namespace orvane::user_data {

// Where an import writes the embedded photos it decodes while it reads a
// document: a folder of its own, ".import-" and a random number, inside the
// pictures folder (so that storing a marker moves its photos in rather than
// copying them), made on the first photo. What is still in it when the
// import ends (cancelled, failed, a marker not stored) goes with it: the
// folder is removed with this object; photos that moved in go with a
// failed import too (removePlaced).
class StagedPhotoFolder {
 public:
  explicit StagedPhotoFolder(const std::filesystem::path& parent);
  ~StagedPhotoFolder();
  StagedPhotoFolder(const StagedPhotoFolder&) = delete;
  StagedPhotoFolder& operator=(const StagedPhotoFolder&) = delete;

  // Writes the bytes to a new file of the folder and answers its path.
  // Throws MarkerPhotoFileError when the folder or the file cannot be written.
  std::filesystem::path add(std::string_view bytes);

  const std::filesystem::path& path() const { return path_; }

  // Notes beside a staged file that it now is `target`, a file of the
  // pictures folder that was not there before; removePlaced() removes every
  // such file, for an import that fails after some of its photos moved in.
  static void notePlaced(const std::filesystem::path& stagedFile, const std::filesystem::path& target);
  void removePlaced() const;

 private:
  std::filesystem::path path_;
  std::size_t count_ = 0;
};

}  // namespace orvane::user_data
