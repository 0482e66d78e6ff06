/*
 * Gets a photo from the user or from the photo folder and turns it into the bytes and focal
 * lengths that the measure pages work with. Picking ends in the same load as reopening by name,
 * and both go through the functions installed in measurePhotoServices(). A failed step yields
 * none.
 */
#include "planning/measure/measure_photo.h"

#include <QFile>

#include "common/photo/photo_metadata_reader.h"
#include "platform/core/log.h"

namespace orvane::planning {

MeasurePhotoServices& measurePhotoServices() {
  // Built on first use, so installing the functions does not depend on the order of static
  // initialisation.
  static MeasurePhotoServices services;
  return services;
}

bool measurePhotoServicesInstalled() {
  const MeasurePhotoServices& services = measurePhotoServices();
  return services.pickIntoPhotoFolder && services.photoFolderFile;
}

QCoro::Task<std::optional<MeasurePhoto>> pickMeasurePhoto(const QWidget* context) {
  if (!measurePhotoServicesInstalled()) co_return std::nullopt;
  std::optional<std::string> name = co_await measurePhotoServices().pickIntoPhotoFolder(context);
  if (!name) co_return std::nullopt;
  co_return co_await loadMeasurePhoto(std::move(*name));
}

QCoro::Task<std::optional<MeasurePhoto>> loadMeasurePhoto(std::string name) {
  if (!measurePhotoServicesInstalled()) co_return std::nullopt;
  const std::optional<std::filesystem::path> path = measurePhotoServices().photoFolderFile(name);
  if (!path) {
    platform::logLine("measure photo " + name + ": not in the photo folder");
    co_return std::nullopt;
  }
  QFile file(QString::fromStdString(path->string()));
  if (!file.open(QIODevice::ReadOnly)) {
    platform::logLine("measure photo " + name + ": " + file.errorString().toStdString());
    co_return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  // readAll() cannot report a failure itself; only error() tells a broken read from a complete
  // one.
  if (file.error() != QFileDevice::NoError) {
    platform::logLine("measure photo " + name + ": " + file.errorString().toStdString());
    co_return std::nullopt;
  }
  // Missing metadata does not fail the load; the focal lengths just stay empty. The bytes are
  // moved out only after this wait.
  const std::optional<common::PhotoMetadata> metadata = co_await common::readPhotoMetadataInBackground(bytes, name);
  co_return MeasurePhoto{.bytes = std::move(bytes),
                         .name = name,
                         .focalLength = metadata ? metadata->focalLength : std::nullopt,
                         .focalLength35 = metadata ? metadata->focalLength35 : std::nullopt,
                         .label = name};
}

}  // namespace orvane::planning
