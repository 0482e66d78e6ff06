/*
 * Reads vehicle meshes from the application's resources and shares them through one map that lasts
 * as long as the process.
 */
#include "viewfinder/models/vehicle_models.h"

#include <QFile>
#include <map>

namespace orvane::viewfinder {

namespace {

std::map<std::string, std::shared_ptr<const common::MeshModel>>& heldModels() {
  static std::map<std::string, std::shared_ptr<const common::MeshModel>> models;
  return models;
}

std::shared_ptr<const common::MeshModel> readModel(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray text = file.readAll();
  auto model = std::make_shared<common::MeshModel>(
      common::parseObjModelText(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
  if (common::isMeshEmpty(*model)) return nullptr;
  return model;
}

}  // namespace

std::shared_ptr<const common::MeshModel> loadVehicleModel(const std::string& name, bool highDetail) {
  // The key serves both as the map's key and as the file's place: high detail puts "hi/" before
  // the name.
  const std::string key = (highDetail ? "hi/" : "") + name;
  auto& held = heldModels();
  if (const auto found = held.find(key); found != held.end()) return found->second;
  std::shared_ptr<const common::MeshModel> model =
      readModel(QStringLiteral(":/tracks/%1.obj").arg(QString::fromStdString(key)));
  // The fallback is also kept under the high-detail key below, so the next call finds it without
  // trying the file again.
  if (!model && highDetail) model = loadVehicleModel(name, false);
  if (model) held[key] = model;
  return model;
}

void resetVehicleModelsForTesting() { heldModels().clear(); }

}  // namespace orvane::viewfinder
