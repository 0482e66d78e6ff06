#include "map/selection/ui/override/correction_image_picker.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <utility>

#include "common/widgets/dialogs/file_panels.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

class FileDialogImagePicker final : public CorrectionImagePicker {
 public:
  QCoro::Task<std::vector<PickedImage>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                   int quality) override {
    const std::vector<std::string> files = co_await common::filePanels().chooseFiles(
        context, {"jpg", "jpeg", "png", "heic", "webp", "gif", "bmp"}, true);
    std::vector<PickedImage> images;
    for (const std::string& chosenPath : files) {
      const QString path = QString::fromStdString(chosenPath);
      if (static_cast<int>(images.size()) >= limit) break;
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        platform::logLine("[override] picked image " + path.toStdString() + " could not be read");
        continue;
      }
      const QByteArray bytes = file.readAll();
      auto image = fitPickedImage(QFileInfo(path).fileName().toStdString(), bytes.toStdString(), maxDimension, quality);
      if (!image) {
        platform::logLine("[override] picked file " + path.toStdString() + " is not an image");
        continue;
      }
      images.push_back(std::move(*image));
    }
    co_return images;
  }
};

std::unique_ptr<CorrectionImagePicker>& slot() {
  static std::unique_ptr<CorrectionImagePicker> picker;
  return picker;
}

}  // namespace

CorrectionImagePicker& correctionImagePicker() {
  if (!slot()) slot() = std::make_unique<FileDialogImagePicker>();
  return *slot();
}

void setCorrectionImagePicker(std::unique_ptr<CorrectionImagePicker> picker) { slot() = std::move(picker); }

std::optional<PickedImage> fitPickedImage(std::string baseName, const std::string& bytes, int maxDimension,
                                          int quality) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() && !reader.canRead()) return std::nullopt;
  if (size.isValid() && size.width() <= maxDimension && size.height() <= maxDimension) {
    return PickedImage{std::move(baseName), bytes};
  }
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  if (image.width() <= maxDimension && image.height() <= maxDimension) return PickedImage{std::move(baseName), bytes};
  image = image.scaled(maxDimension, maxDimension, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray encoded;
  QBuffer out(&encoded);
  out.open(QIODevice::WriteOnly);
  image.save(&out, "JPEG", quality);
  // The stored copy is JPEG now: its name says so.
  const std::size_t dot = baseName.rfind('.');
  std::string name = (dot == std::string::npos || dot == 0 ? baseName : baseName.substr(0, dot)) + ".jpg";
  return PickedImage{std::move(name), encoded.toStdString()};
}

}  // namespace orvane::map
