#include "root/startup/install_user_data_plan_documents.h"


#include "base/json_parse.h"

#include "map/selection/ui/markers/share_name_dialog.h"
#include "user_data/markers/ports.h"
#include "user_data/plans/marker_photo_codec.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/shared_plan_document_writer.h"
#include "user_data/sync/user_data_sync_service.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {

void installMarkerPictureHooks() {
  auto& service = user_data::userDataSyncService();
  service.outgoingDataHook = &user_data::embedMarkerPicturesForUpload;
  service.incomingDataHook = &user_data::restoreMarkerPicturesAfterDownload;
}

void installUserDataPlanDocuments() {
  user_data::sharedPlanFilesPort.fill({.modelTexturesDirectory = [] { return viewfinder::modelTexturesDirectory(); }});
  user_data::PlanExportPort planExport =
      user_data::planExportPort.filled() ? user_data::planExportPort.get() : user_data::PlanExportPort{};
  planExport.sharedPlanDocument = &user_data::buildSharedPlanDocument;
  planExport.askFileName = &map::askShareName;
  user_data::planExportPort.fill(std::move(planExport));
  installMarkerPictureHooks();
  // The photo migration writes embedded photos out with the same codec.
  user_data::markerPhotoLocalisationPort.fill(
      {.localiseMarkerPictures = [](nlohmann::ordered_json& marker, std::filesystem::path folder) -> QCoro::Task<> {
        const user_data::MarkerPhotoCodec codec([folder] { return folder; });
        auto extracting = codec.extractMarkerPhotos(user_data::OrvaneUserDataKind::marker, "migration", marker.dump());
        const std::string data = co_await std::move(extracting);
        marker = base::parseJson<nlohmann::ordered_json>(data);
      }});
}

}  // namespace orvane::root
