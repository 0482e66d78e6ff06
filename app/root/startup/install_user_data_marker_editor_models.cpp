#include "root/startup/install_user_data_marker_editor_models.h"

#include "map/pins/elevation_candidates.h"
#include "user_data/marker_editor/model_attachment_ports.h"
#include "user_data/marker_editor/ui/marker_dimensions_card.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {

void installMarkerEditorModelPorts() {
  user_data::markerEditorModelPort.fill({.modelTexturesDirectory = &viewfinder::modelTexturesDirectory,
                                         .elevationCandidatesAt = &map::elevationCandidatesAt});
  // The editor page's dimensions card, with the model of the open marker.
  user_data::markerEditorExtraSections().dimensions = [](user_data::MarkerEditorState& state, QWidget* parent) {
    return static_cast<QWidget*>(user_data::MarkerDimensionsCard::create(state, parent));
  };
}

}  // namespace orvane::root
