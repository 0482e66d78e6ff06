#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/marker_model_attachment.h"

namespace orvane::user_data {

// Why model files could not be imported; the text names the file.
enum class ModelFileImportErrorKind {
  fileTooLarge,  // above the size limit of its kind
  unreadable,    // its content is not a model this import reads
  unsupported,   // a model type whose importer is not available
  readFailed,    // the file could not be opened or read
};

class ModelFileImportError : public std::runtime_error {
 public:
  ModelFileImportError(ModelFileImportErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  ModelFileImportErrorKind kind() const noexcept { return kind_; }

 private:
  ModelFileImportErrorKind kind_;
};

// Size limits: a model file, an archive holding one, a material file (bytes).
inline constexpr std::uintmax_t kMaxModelFileBytes = 10'000'000;
inline constexpr std::uintmax_t kMaxModelArchiveBytes = 40'000'000;
inline constexpr std::uintmax_t kMaxMaterialFileBytes = 512'000;

// The ".mtl" file among the chosen paths for a main file: the one named like
// the main file with ".obj" replaced by ".mtl" (letter case ignored), else
// the first ".mtl" file, else none.
std::optional<std::string> findMaterialFile(const std::vector<std::string>& paths, const std::string& mainFile);

// Reads a material file as text; fileTooLarge above kMaxMaterialFileBytes.
QCoro::Task<std::string> readMaterialFile(std::string path);

// Imports the main model file in the background: an OBJ file as its text,
// with the material file's text put in front when one is given and a chosen
// image the material names as its diffuse map as the texture; an archive
// ("zip", "kmz", "cbz", tar and compressed tar) by the first OBJ entry in it
// and its material entry. Refuses a main file over kMaxModelFileBytes
// (kMaxModelArchiveBytes for an archive) with fileTooLarge; other model types
// fail with unsupported. The result is not yet checked as a model.
QCoro::Task<ImportedModel> importModelFiles(std::string mainFile, std::optional<std::string> materialFile,
                                            std::vector<std::string> chosenPaths);

}  // namespace orvane::user_data
