/*
 * Keeps decoded photos as numbered files in a randomly named folder that is deleted with its
 * object. A small note file beside a staged photo records where it was moved to, so a failed
 * import can also undo those moves. The notes lie in the same folder, so removePlaced() has to run
 * before the object is destroyed.
 */
#include "user_data/plans/staged_photo_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "user_data/plans/embedded_photo_store.h"

namespace orvane::user_data {

namespace fs = std::filesystem;

StagedPhotoFolder::StagedPhotoFolder(const fs::path& parent) {
  std::random_device random;
  // Only the name is chosen here; nothing is created on disk until the first add().
  path_ = parent / (".import-" + std::to_string(random()) + std::to_string(random()));
}

StagedPhotoFolder::~StagedPhotoFolder() {
  // A destructor cannot fail the import; a folder left behind holds only copies.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path StagedPhotoFolder::add(std::string_view bytes) {
  // The counter doubles as the file name: the first photo is "0", the next "1". If making the
  // folder fails it stays 0, and the next call tries again.
  if (count_ == 0) {
    std::error_code error;
    fs::create_directories(path_, error);
    if (error) throw MarkerPhotoFileError("Could not make " + path_.string() + ": " + error.message());
  }
  const fs::path file = path_ / std::to_string(count_++);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw MarkerPhotoFileError("Could not write " + file.string());
  return file;
}

namespace {

constexpr std::string_view kPlacedSuffix = ".placed";

}  // namespace

void StagedPhotoFolder::notePlaced(const fs::path& stagedFile, const fs::path& target) {
  fs::path note = stagedFile;
  // The suffix is added to the whole name, so the note for "0" is "0.placed" and cannot collide
  // with a staged photo, whose name is digits alone.
  note += std::string(kPlacedSuffix);
  std::ofstream out(note, std::ios::binary | std::ios::trunc);
  out << target.string();
  out.flush();
  if (!out) throw MarkerPhotoFileError("Could not write " + note.string());
}

void StagedPhotoFolder::removePlaced() const {
  std::error_code error;
  // With the error code passed in, a folder that was never made gives an empty iteration instead
  // of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
    if (!entry.path().string().ends_with(kPlacedSuffix)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string target((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code removing;
    // A target that is already gone makes remove() answer false without an error, so it is not
    // logged.
    if (!target.empty() && !fs::remove(fs::path(target), removing) && removing) {
      platform::logLine("[plan import] could not remove " + target + ": " + removing.message());
    }
  }
}

}  // namespace orvane::user_data
