#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "user_data/marker_editor/marker_editor_state.h"
#include "user_data/marker_editor/marker_model_attachment.h"
#include "user_data/marker_editor/marker_placement_preview.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"

namespace orvane::user_data {

class MarkerDimensionsSection;

// The dimensions card of the marker editor page: the collapsible card around
// the dimensions section, owning the model attachment of the open marker. It
// ties the editor state to the model (its mesh extents) and to the placement
// preview that the viewfinder follows: the placement taken when an existing
// marker opened is compared with the current one after every change.
class MarkerDimensionsCard : public MarkerEditorSection {
 public:
  static MarkerDimensionsCard* create(MarkerEditorState& state, QWidget* parent);
  ~MarkerDimensionsCard() override;

  MarkerModelAttachment& model() { return *model_; }
  MarkerDimensionsSection* section() const { return section_; }

 private:
  MarkerDimensionsCard(MarkerEditorState& state, std::unique_ptr<MarkerModelAttachment> model,
                       MarkerDimensionsSection* section, QWidget* parent);

  MarkerEditorState& state_;
  std::unique_ptr<MarkerModelAttachment> model_;
  MarkerDimensionsSection* section_ = nullptr;
  std::optional<MarkerPlacementSnapshot> initialPlacement_;
  std::optional<std::string> previewSid_;
};

// The placement of the marker open in the editor (the model's extents when it has a mesh).
MarkerPlacementSnapshot currentPlacement(const MarkerEditorState& state);

}  // namespace orvane::user_data
