#include "root/startup/install_user_data_marker_editor_models.h"

#include "geodata/elevation/elevation_sources.h"
#include "user_data/marker_editor/model_attachment_ports.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {

void installMarkerEditorModelPorts() {
  user_data::markerEditorModelPort.fill({.modelTexturesDirectory = &viewfinder::modelTexturesDirectory,
                                         .elevationCandidatesAt = &geodata::elevationCandidatesAt});
}

}  // namespace orvane::root
