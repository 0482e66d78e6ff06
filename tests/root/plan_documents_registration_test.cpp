/*
 * Sends a marker with a photo through the sync service's outgoing hook and feeds the result to the
 * incoming one, expecting the same document and the same file back. The four registrations come
 * first, as they fill the hooks and ports that are checked and used. The document names its photo
 * by file name, so the pictures folder is the state both directions share.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "map/selection/ui/markers/plan_sharing_registration.h"
#include "map/selection/ui/user_data_actions_registration.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/plans_registration.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"
#include "viewfinder/models/user_data_registration.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

// Encodes a small plain picture in memory, so the test has genuine JPEG bytes without needing a
// file of its own.
std::string jpegBytes() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(qRgb(200, 120, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "jpeg");
  return bytes.toStdString();
}

// Marker data leaves for the backend with its photos inside it and comes back
// with them written to the pictures folder; other kinds pass as they are.
TEST(PlanDocumentsRegistrationTest, TheSyncCarriesMarkerPhotosEmbedded) {
  user_data::registerPlans();
  map::registerUserDataActions();
  map::registerPlanSharing();
  viewfinder::registerUserDataModels();
  auto& service = user_data::userDataSyncService();
  // Fatal, since both hooks are called further down.
  ASSERT_TRUE(service.outgoingDataHook);
  ASSERT_TRUE(service.incomingDataHook);
  EXPECT_TRUE(user_data::planExportPort.get().sharedPlanDocument);
  EXPECT_TRUE(user_data::planShareSheetPort.get().askFileName);
  EXPECT_TRUE(user_data::sharedPlanFilesPort.get().modelTexturesDirectory);

  const std::string photo = jpegBytes();
  const auto pictures = user_data::markerPicturesDirectory();
  // The stream is a temporary, closed at the end of this statement, so the photo is completely
  // written before the outgoing hook reads it.
  std::ofstream(pictures / "sync.jpg", std::ios::binary).write(photo.data(), static_cast<std::streamsize>(photo.size()));
  const std::string data = R"({"title":"T","pictures":["sync.jpg"]})";
  const std::string sent = runTask(service.outgoingDataHook(user_data::OrvaneUserDataKind::marker, "m1", data));
  const nlohmann::json outgoing = base::parseJson(sent);
  EXPECT_EQ(outgoing["pictures"], user_data::embeddedFileText("sync.jpg", photo));
  // The same text sent as a plan must come back character for character, although it also has a
  // pictures list.
  EXPECT_EQ(runTask(service.outgoingDataHook(user_data::OrvaneUserDataKind::plan, "p1", data)), data);

  // With the file gone, the one read back below can only have been written by the incoming hook.
  std::filesystem::remove(pictures / "sync.jpg");
  const std::string received = runTask(service.incomingDataHook(user_data::OrvaneUserDataKind::marker, "m1", sent));
  EXPECT_EQ(base::parseJson(received)["pictures"], nlohmann::json::array({"sync.jpg"}));
  std::ifstream in(pictures / "sync.jpg", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), photo);
}

}  // namespace
}  // namespace orvane::root
