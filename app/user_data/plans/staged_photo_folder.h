#pragma once

#include <filesystem>
#include <string_view>

namespace orvane::user_data {

// Where an import writes the embedded photos it decodes while it reads a
// document: a folder of its own, ".import-" and a random number, inside the
// pictures folder (so that storing a marker moves its photos in rather than
// copying them), made on the first photo. What is still in it when the
// import ends (cancelled, failed, a marker not stored) goes with it: the
// folder is removed with this object.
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

 private:
  std::filesystem::path path_;
  std::size_t count_ = 0;
};

}  // namespace orvane::user_data
