/*
 * Turns chosen files into an ImportedModel away from the calling thread. importModelFiles sorts
 * the main file into OBJ, archive or unsupported by its name, checks its size before loading any
 * bytes, and then takes one of two paths. A plain OBJ goes straight to objModel with its material
 * file; an archive is unpacked first and its OBJ and material entries go to the same objModel.
 * Failures found here are thrown as ModelFileImportError, whose kind tells the caller what went
 * wrong.
 */
#include "user_data/marker_editor/model_file_import.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/archive/core/archive_names.h"
#include "common/archive/model_archive.h"
#include "platform/core/async.h"
#include "user_data/marker_editor/core/model_file_choice.h"

namespace orvane::user_data {
namespace {

// Changes ASCII letters only, so the bytes of other UTF-8 characters stay as they are.
std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Uses the error-code form of file_size so that a missing file ends as readFailed and not as a
// filesystem_error.
std::uintmax_t sizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    throw ModelFileImportError(ModelFileImportErrorKind::readFailed, "could not read " + path + ": " + error.message());
  }
  return size;
}

// Binary mode keeps archive bytes and line endings unchanged. A failed open leaves the fail bit
// without the end bit and throws; an empty file gives an empty string.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) {
    throw ModelFileImportError(ModelFileImportErrorKind::readFailed, "could not read " + path);
  }
  return bytes.str();
}

// A size equal to the limit passes: with 512000, a file of 512000 bytes is accepted and one of
// 512001 is refused.
void refuseAbove(const std::string& path, std::uintmax_t size, std::uintmax_t limit) {
  if (size > limit) {
    throw ModelFileImportError(ModelFileImportErrorKind::fileTooLarge,
                               path + " is " + std::to_string(size) + " bytes, more than " + std::to_string(limit));
  }
}

// The model of an OBJ text and its material: the material in front, and the
// chosen image the material names as the texture.
ImportedModel objModel(const std::string& objText, const std::optional<std::string>& material,
                       const std::vector<std::string>& chosenPaths) {
  ImportedModel model;
  model.text = material ? inlineMaterialText(objText, *material) : objText;
  // Only the material names a texture, so without one the chosen images are ignored.
  if (!material) return model;
  const std::optional<std::string> map = diffuseTextureMapName(*material);
  if (!map) return model;
  for (const std::string& path : chosenPaths) {
    // Folders of the chosen path and letter case do not count: "/a/Wood.PNG" matches the map name
    // "wood.png". The first match ends the search.
    if (lowered(fileNameOf(path)) != lowered(*map)) continue;
    refuseAbove(path, sizeOf(path), kMaxModelFileBytes);
    model.texture = ModelTextureImage{fileNameOf(path), readWhole(path)};
    break;
  }
  return model;
}

ImportedModel importArchive(const std::string& path, const std::string& bytes) {
  std::vector<common::ArchiveEntry> entries;
  try {
    entries = common::openModelArchive(fileNameOf(path), bytes);
  } catch (const common::ModelImportError& error) {
    throw ModelFileImportError(ModelFileImportErrorKind::unreadable, error.what());
  }
  // Points into `entries`, so that vector must not change before the return.
  const common::ArchiveEntry* obj = nullptr;
  std::vector<std::string> materials;
  for (const common::ArchiveEntry& entry : entries) {
    if (!entry.isFile) continue;
    const std::string name = lowered(entry.path);
    if (obj == nullptr && name.ends_with(".obj")) obj = &entry;
    if (name.ends_with(".mtl")) materials.push_back(entry.path);
  }
  if (obj == nullptr) {
    throw ModelFileImportError(ModelFileImportErrorKind::unreadable, path + " holds no OBJ model");
  }
  std::optional<std::string> material;
  // The material is chosen by file name but fetched by its full entry path, since two folders may
  // hold files of the same name.
  if (const auto chosen = findMaterialFile(materials, obj->path)) {
    for (const common::ArchiveEntry& entry : entries) {
      if (entry.path == *chosen) material = entry.content;
    }
  }
  // No paths are passed, so a model from an archive gets no texture.
  return objModel(obj->content, material, {});
}

}  // namespace

// For "House.OBJ" the wanted name is "house.mtl", and a match returns at once, even after another
// ".mtl" was noted as `first`. The result is the path as given, not its lowered form.
std::optional<std::string> findMaterialFile(const std::vector<std::string>& paths, const std::string& mainFile) {
  std::string wanted = lowered(fileNameOf(mainFile));
  if (wanted.ends_with(".obj")) wanted.replace(wanted.size() - 4, 4, ".mtl");
  std::optional<std::string> first;
  for (const std::string& path : paths) {
    const std::string name = lowered(fileNameOf(path));
    if (!name.ends_with(".mtl")) continue;
    if (name == wanted) return path;
    if (!first) first = path;
  }
  return first;
}

QCoro::Task<std::string> readMaterialFile(std::string path) {
  co_return co_await platform::runInBackground([path] {
    refuseAbove(path, sizeOf(path), kMaxMaterialFileBytes);
    return readWhole(path);
  });
}

QCoro::Task<ImportedModel> importModelFiles(std::string mainFile, std::optional<std::string> materialFile,
                                            std::vector<std::string> chosenPaths) {
  co_return co_await platform::runInBackground([mainFile, materialFile, chosenPaths] {
    const bool obj = lowered(mainFile).ends_with(".obj");
    const std::string extension = common::fileExtension(mainFile);
    // gz, bz2 and xz are accepted by extension alone; openModelArchive then decides whether the
    // content can be read.
    const bool archive = !obj && (common::archiveExtension(mainFile).has_value() || extension == "gz" ||
                                  extension == "bz2" || extension == "xz");
    // Runs before the type check, so an unsupported file over the limit reports fileTooLarge.
    refuseAbove(mainFile, sizeOf(mainFile), archive ? kMaxModelArchiveBytes : kMaxModelFileBytes);
    if (!obj && !archive) {
      throw ModelFileImportError(ModelFileImportErrorKind::unsupported,
                                 "importing ." + extension + " files is not available");
    }
    const std::string bytes = readWhole(mainFile);
    // An archive brings its own material, so `materialFile` and `chosenPaths` are not used for it.
    if (archive) return importArchive(mainFile, bytes);
    std::optional<std::string> material;
    if (materialFile) {
      refuseAbove(*materialFile, sizeOf(*materialFile), kMaxMaterialFileBytes);
      material = readWhole(*materialFile);
    }
    return objModel(bytes, material, chosenPaths);
  });
}

}  // namespace orvane::user_data
