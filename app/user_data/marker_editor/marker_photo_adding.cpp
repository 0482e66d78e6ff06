#include "user_data/marker_editor/marker_photo_adding.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <chrono>
#include <fstream>

#include "platform/core/async.h"
#include "platform/core/platform_error.h"
#include "user_data/marker_editor/core/marker_photo_names.h"
#include "user_data/marker_editor/core/tag_list_editing.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {

namespace {

// The file panel of the window system; it has no camera.
class FilePanelPhotoPicker : public MarkerPhotoPicker {
 public:
  QCoro::Task<std::vector<std::filesystem::path>> pickPhotos(const QWidget* context, int limit) override {
    const QStringList names = QFileDialog::getOpenFileNames(
        const_cast<QWidget*>(context), QString(), QString(),
        QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.heic *.bmp *.gif)"));
    std::vector<std::filesystem::path> paths;
    for (const QString& name : names) {
      if (static_cast<int>(paths.size()) == limit) break;
      paths.emplace_back(name.toStdString());
    }
    co_return paths;
  }
  QCoro::Task<std::optional<std::filesystem::path>> takePhoto(const QWidget*) override {
    throw MarkerPhotoPickError({std::string("camera_unavailable"), std::string("The camera is not available"),
                                "The camera is not available"});
    co_return std::nullopt;
  }
};

std::unique_ptr<MarkerPhotoPicker>& pickerSlot() {
  static std::unique_ptr<MarkerPhotoPicker> picker = std::make_unique<FilePanelPhotoPicker>();
  return picker;
}

std::string tooLargeText(const char* start) {
  return std::string(start) + std::to_string(kMarkerPhotoLimitMegabytes) + " MB after scaling.";
}

}  // namespace

MarkerPhotoPicker& markerPhotoPicker() { return *pickerSlot(); }

void setMarkerPhotoPicker(std::unique_ptr<MarkerPhotoPicker> picker) {
  pickerSlot() = picker ? std::move(picker) : std::make_unique<FilePanelPhotoPicker>();
}

std::optional<std::string> storeScaledMarkerPhoto(const std::filesystem::path& source,
                                                  const std::filesystem::path& folder) {
  QImageReader reader(QString::fromStdString(source.string()));
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    throw std::runtime_error(source.filename().string() + ": not a readable image (" +
                             reader.errorString().toStdString() + ")");
  }
  if (image.width() > kMarkerPhotoMaxPixels || image.height() > kMarkerPhotoMaxPixels) {
    image = image.scaled(kMarkerPhotoMaxPixels, kMarkerPhotoMaxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const std::string extension = lowerTagText(source.extension().string());
  const bool keepsFormat = extension == ".png" || extension == ".webp";
  const std::string name = markerPhotoFileName(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count(),
      keepsFormat ? extension : std::string(".jpg"));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const char* format = extension == ".png" ? "PNG" : extension == ".webp" ? "WEBP" : "JPEG";
  if (!image.save(&buffer, format, keepsFormat ? -1 : kMarkerPhotoQuality)) {
    throw std::runtime_error(source.filename().string() + ": could not be encoded as " + format);
  }
  if (bytes.size() > kMarkerPhotoByteLimit) return std::nullopt;
  const std::filesystem::path target = folder / name;
  const std::filesystem::path partial = folder / (name + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out) throw std::runtime_error(target.string() + ": could not be written");
  }
  std::filesystem::rename(partial, target);
  return name;
}

QCoro::Task<std::vector<std::string>> pickAndStoreMarkerPhotos(const QWidget* context, bool fromCamera) {
  std::vector<std::filesystem::path> picked;
  if (fromCamera) {
    const std::optional<std::filesystem::path> photo = co_await markerPhotoPicker().takePhoto(context);
    if (photo) picked.push_back(*photo);
  } else {
    picked = co_await markerPhotoPicker().pickPhotos(context, kMarkerPhotoPickLimit);
  }
  if (picked.empty()) co_return std::vector<std::string>{};
  const std::filesystem::path folder = markerPicturesDirectory();
  std::vector<std::string> names = co_await platform::runInBackground([picked, folder] {
    std::vector<std::string> stored;
    for (const std::filesystem::path& source : picked) {
      if (std::optional<std::string> name = storeScaledMarkerPhoto(source, folder)) stored.push_back(*name);
    }
    return stored;
  });
  if (names.empty()) {
    throw MarkerPhotoTooLarge(fromCamera ? tooLargeText("Photo is still larger than ")
                                         : tooLargeText("Selected photos are still larger than "));
  }
  co_return names;
}

PhotoPickFailure photoPickFailureOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const MarkerPhotoPickError& pick) {
    return pick.failure();
  } catch (const platform::PlatformError& platformError) {
    return {platformError.code(), platformError.message(), platformError.what()};
  } catch (const std::exception& other) {
    return {std::nullopt, std::nullopt, other.what()};
  } catch (...) {
    return {std::nullopt, std::nullopt, platform::describeError(error)};
  }
}

}  // namespace orvane::user_data
