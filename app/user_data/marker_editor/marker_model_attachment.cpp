/*
 * Stores imported textures, fills a marker record from an import, and edits the model text of an
 * open marker while keeping the mesh read from it in step. Scaling, recentring and axis swapping
 * first work out a new text and return with the record untouched when there is none. Otherwise
 * they end in applyModelText, which writes the record, replaces the mesh and calls the hooks in a
 * fixed order. The attachment holds the record by reference, so the record must outlive it; text
 * written to the record from outside reaches the mesh only through reloadMesh.
 */
#include "user_data/marker_editor/marker_model_attachment.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <utility>

#include "common/markers/model_text.h"
#include "common/models/core/model_script_port.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/marker_editor/core/marker_model_move.h"
#include "user_data/marker_editor/core/model_text_edits.h"
#include "user_data/marker_editor/model_attachment_ports.h"
#include "user_data/model_builder/core/model_scale.h"

namespace orvane::user_data {
namespace {

bool isBlankText(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The extent of the vertices along y, metres; none for no vertex or a non-finite extent.
std::optional<double> meshDepth(const common::MeshModel& mesh) {
  if (mesh.vertices.size() < 3) return std::nullopt;
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  // Vertices lie flat as x, y, z, so y is at 1, 4, 7 and so on. Values of -500 and 1500 give 2000
  // / 1000 = 2 metres.
  for (std::size_t i = 1; i < mesh.vertices.size(); i += 3) {
    low = std::min(low, mesh.vertices[i]);
    high = std::max(high, mesh.vertices[i]);
  }
  const double depth = (high - low) / 1000;
  // With no usable y value the two infinities remain and their difference is not finite, so this
  // also catches a mesh whose y values are all NaN.
  if (!std::isfinite(depth)) return std::nullopt;
  return depth;
}

}  // namespace

// The name comes from the content, so storing the same image again finds the file already there.
// Standard and other exceptions end here as a log line and an empty result, which
// applyImportedModel turns into its own error.
std::optional<std::string> storeModelTexture(const ModelTextureImage& texture) {
  try {
    const auto& directory = markerEditorModelPort.get().modelTexturesDirectory;
    if (!directory) throw std::runtime_error("the model textures folder is not available");
    // Only the end of the name counts, in either case: "Roof.PNG" gets ".png", and a name with
    // another ending gets ".jpg".
    const std::string name =
        common::modelTextMd5(texture.bytes) + (lowered(texture.name).ends_with("png") ? ".png" : ".jpg");
    const std::filesystem::path folder = directory();
    const std::filesystem::path target = folder / name;
    // An equal name and size is taken as the same content; a file of another size is written again
    // and replaced.
    if (std::filesystem::exists(target) && std::filesystem::file_size(target) == texture.bytes.size()) return name;
    // Written aside and renamed, so a failed write never leaves half a texture under its name.
    const std::filesystem::path partial = folder / (name + ".part");
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(texture.bytes.data(), static_cast<std::streamsize>(texture.bytes.size()));
      if (!out) throw std::runtime_error("could not write " + partial.string());
    }
    std::filesystem::rename(partial, target);
    return name;
  } catch (...) {
    platform::logLine("[marker editor] texture " + texture.name +
                      " not stored: " + platform::describeError(std::current_exception()));
    return std::nullopt;
  }
}

// Storing the texture and reading the mesh both come before the first write to the record, so an
// exception from either leaves the record as it was.
void applyImportedModel(MarkerRecord& record, const ImportedModel& imported, const std::string& fallbackTitle) {
  std::optional<std::string> textureName;
  if (imported.texture) {
    textureName = storeModelTexture(*imported.texture);
    if (!textureName || textureName->empty()) throw std::runtime_error("Imported model texture could not be stored.");
  }
  const bool script = common::looksLikeObjExScript(imported.text);
  const common::MeshModel mesh = common::readModelText(imported.text);
  record.model = imported.text;
  record.modelImported = !script;
  // An import without a texture clears the one the record had.
  record.modelTexture = textureName;
  record.modelSkipOrigin = script;
  record.width = imported.width;
  record.height = imported.height;
  record.depth = meshDepth(mesh);
  // Replaces the whole calibration entry, so values confirmed for an earlier model do not carry
  // over to this one.
  record.extra["modelCalibration"] = {{"confirmed", false}};
  if (isBlankText(record.title)) record.title = fallbackTitle;
}

MarkerModelAttachment::MarkerModelAttachment(MarkerRecord& record, Hooks hooks)
    : record_(record), hooks_(std::move(hooks)), modelMesh_(meshFromModelText(record.model)) {}

void MarkerModelAttachment::notify(const std::function<void()>& hook) const {
  if (hook) hook();
}

// Calls no hooks, so the caller has to refresh whatever shows the mesh or the dimensions.
void MarkerModelAttachment::reloadMesh() { modelMesh_ = meshFromModelText(record_.model); }

void MarkerModelAttachment::applyModelText(std::string text, bool imported, bool keepTexture,
                                           std::optional<bool> skipOrigin) {
  // Read before the text is moved into the record, since the moved-from string can no longer be
  // relied on.
  std::optional<common::MeshModel> mesh = meshFromModelText(text);
  record_.model = std::move(text);
  record_.modelImported = imported;
  // A given value wins, and a script without one gets true. An imported text without one keeps the
  // record's flag, so rescaling or recentring an import does not alter it.
  if (skipOrigin) {
    record_.modelSkipOrigin = *skipOrigin;
  } else if (!imported) {
    record_.modelSkipOrigin = true;
  }
  if (!keepTexture) record_.modelTexture.reset();
  modelMesh_ = std::move(mesh);
  // When the text gives no mesh, the record keeps its earlier dimensions.
  if (modelMesh_) {
    const common::ModelExtents extents = common::measureModelExtents(*modelMesh_);
    record_.width = extents.width;
    record_.depth = extents.depth;
    record_.height = extents.height;
  }
  // The visibility hook adjusts the marker before the change is announced; the dimension fields
  // and the preview follow because they read the finished state.
  notify(hooks_.applyAutoViewfinderVisibility);
  notify(hooks_.changed);
  notify(hooks_.syncDimensionFields);
  notify(hooks_.refreshPlacementPreview);
}

// The text is not read as a mesh, and the imported flag, texture and dimensions stay as they were.
void MarkerModelAttachment::setKmlModelReference(std::string text) {
  record_.model = std::move(text);
  modelMesh_.reset();
  notify(hooks_.changed);
}

void MarkerModelAttachment::removeModel() {
  record_.model.reset();
  record_.modelImported = false;
  record_.modelTexture.reset();
  record_.modelRotate = 0;
  record_.modelSkipOrigin = false;
  modelMesh_.reset();
  notify(hooks_.syncRotationField);
  notify(hooks_.applyAutoViewfinderVisibility);
  notify(hooks_.changed);
}

// Works by factors against the measured size: a model 4 m wide and 2 m high given width 6 and no
// height gets f = 1.5 and g = 1, so its depth also grows by half.
void MarkerModelAttachment::scaleModel(std::optional<double> width, std::optional<double> height) {
  if (!record_.model) return;
  // Measured from the record's text and not from modelMesh_, so the factors fit the very text that
  // is rewritten below.
  const auto mesh = meshFromModelText(record_.model);
  if (!mesh) return;
  const common::ModelExtents extents = common::measureModelExtents(*mesh);
  const double w = extents.width;
  const double h = extents.height;
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes; a
  // flat model would otherwise divide by zero.
  if (!(w > 0) || !(h > 0)) return;
  const double newWidth = width.value_or(w);
  const double newHeight = height.value_or(h);
  if (!(newWidth > 0) || !(newHeight > 0)) return;
  const double f = newWidth / w;
  const double g = newHeight / h;
  std::optional<std::string> text = record_.modelImported ? rescaleObjModelText(*record_.model, f, f, g)
                                                          : std::optional(rescaleModelScript(*record_.model, f, f, g));
  if (!text) return;
  applyModelText(std::move(*text), record_.modelImported);
}

void MarkerModelAttachment::recentreModel(bool centre, bool ground) {
  if (!record_.model) return;
  std::optional<std::string> text = record_.modelImported ? recentreObjModelText(*record_.model, centre, ground)
                                                          : recentreModelScript(*record_.model, centre, ground);
  if (!text) return;
  applyModelText(std::move(*text), record_.modelImported);
}

// Scripts are left alone. The dimensions are measured again from the turned mesh, and the texture
// and skip origin flag stay.
void MarkerModelAttachment::swapImportedModelAxes() {
  if (!record_.modelImported || !record_.model) return;
  std::optional<std::string> text = swapObjAxes(*record_.model);
  if (!text) return;
  applyModelText(std::move(*text), true);
}

}  // namespace orvane::user_data
