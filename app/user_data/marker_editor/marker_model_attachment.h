#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/models/core/mesh_model.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// A texture picked with an imported model: its file name and bytes.
struct ModelTextureImage {
  std::string name;
  std::string bytes;
};

// The result of a model import: the model text, its measured width and height
// (metres) and an optional texture.
struct ImportedModel {
  std::string text;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<ModelTextureImage> texture;
};

// Stores texture bytes in the model textures folder as the md5 of the bytes
// with the ending "png" (for a name ending in png) or "jpg"; gives that file
// name, or none when it cannot be stored.
std::optional<std::string> storeModelTexture(const ModelTextureImage& texture);

// Fills the record's model fields from an import: the text, whether it is OBJ
// (not a script), the stored texture, the width and height of the import and
// the depth of its mesh; the calibration becomes unconfirmed and an empty
// title becomes `fallbackTitle`. Throws std::runtime_error "Imported model
// texture could not be stored." (the record unchanged) when the texture
// cannot be stored.
void applyImportedModel(MarkerRecord& record, const ImportedModel& imported, const std::string& fallbackTitle);

// The model of the marker open in the editor: its text lives in the record,
// its mesh here, recomputed whenever the text changes through these
// operations (or `reloadMesh` after a revert). Each operation that changes
// the marker does so in one state change and then tells the editor through
// the hooks; an operation whose rewrite gives nothing leaves the marker as it
// was. UI thread only.
class MarkerModelAttachment {
 public:
  struct Hooks {
    std::function<void()> changed;                         // one state change done: rebuild
    std::function<void()> applyAutoViewfinderVisibility;   // inside the state change
    std::function<void()> syncDimensionFields;             // after it
    std::function<void()> syncRotationField;
    std::function<void()> refreshPlacementPreview;
  };

  MarkerModelAttachment(MarkerRecord& record, Hooks hooks);

  const std::optional<common::MeshModel>& modelMesh() const { return modelMesh_; }
  // Reads the record's model text again.
  void reloadMesh();

  // Attaches a model text: the record's model, the imported flag, the skip
  // origin flag (given, else true for a script, an imported model keeping
  // its own), the texture unless kept, and the dimensions from the new mesh.
  void applyModelText(std::string text, bool imported, bool keepTexture = true,
                      std::optional<bool> skipOrigin = std::nullopt);
  // Stores a KML model reference as it is; the mesh goes.
  void setKmlModelReference(std::string text);
  // Removes the model; the dimensions it gave stay, the rotation becomes 0.
  void removeModel();
  // Rescales the model to the width and height (metres; none keeps that
  // side): the horizontal axes by the width factor, the vertical by the height's.
  void scaleModel(std::optional<double> width, std::optional<double> height);
  // Moves the model's footprint centre to the origin and/or its base to the ground.
  void recentreModel(bool centre, bool ground);
  // Turns an imported model's y-up axes into z-up ones.
  void swapImportedModelAxes();

 private:
  void notify(const std::function<void()>& hook) const;

  MarkerRecord& record_;
  Hooks hooks_;
  std::optional<common::MeshModel> modelMesh_;
};

}  // namespace orvane::user_data
