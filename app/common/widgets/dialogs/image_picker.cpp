#include "common/widgets/dialogs/image_picker.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <utility>

#include "common/widgets/dialogs/file_panels.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::common::inline widgets {

namespace {

// The file panels' chooser over image files; the reading and scaling run off the UI loop.
class PanelImagePicker final : public ImagePicker {
 public:
  QCoro::Task<std::vector<PickedImageFile>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                       int quality) override {
    const std::vector<std::string> chosen =
        co_await filePanels().chooseFiles(context, {"jpg", "jpeg", "png", "heic", "webp", "gif", "bmp"}, true);
    QStringList files;
    for (const std::string& path : chosen) files.push_back(QString::fromStdString(path));
    if (files.size() > limit) files = files.mid(0, limit);
    co_return co_await platform::runInBackground([files, maxDimension, quality] {
      std::vector<PickedImageFile> images;
      for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
          platform::logLine("[image picker] " + path.toStdString() + " could not be read");
          continue;
        }
        const QByteArray bytes = file.readAll();
        auto image = fitPickedImage(QFileInfo(path).fileName().toStdString(), bytes.toStdString(), maxDimension,
                                    quality);
        if (!image) {
          platform::logLine("[image picker] " + path.toStdString() + " is not an image");
          continue;
        }
        images.push_back(std::move(*image));
      }
      return images;
    });
  }
};

std::unique_ptr<ImagePicker>& pickerSlot() {
  static std::unique_ptr<ImagePicker> picker;
  return picker;
}

}  // namespace

ImagePicker& imagePicker() {
  if (!pickerSlot()) pickerSlot() = std::make_unique<PanelImagePicker>();
  return *pickerSlot();
}

void setImagePicker(std::unique_ptr<ImagePicker> picker) { pickerSlot() = std::move(picker); }

std::optional<PickedImageFile> fitPickedImage(std::string baseName, const std::string& bytes, int maxDimension,
                                              int quality) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid() && !reader.canRead()) return std::nullopt;
  if (size.isValid() && size.width() <= maxDimension && size.height() <= maxDimension) {
    return PickedImageFile{std::move(baseName), bytes};
  }
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  if (image.width() <= maxDimension && image.height() <= maxDimension) {
    return PickedImageFile{std::move(baseName), bytes};
  }
  image = image.scaled(maxDimension, maxDimension, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray encoded;
  QBuffer out(&encoded);
  out.open(QIODevice::WriteOnly);
  if (!image.save(&out, "JPEG", quality)) return std::nullopt;
  // The copy is JPEG now: its name says so.
  const std::size_t dot = baseName.rfind('.');
  std::string name = (dot == std::string::npos || dot == 0 ? baseName : baseName.substr(0, dot)) + ".jpg";
  return PickedImageFile{std::move(name), encoded.toStdString()};
}

}  // namespace orvane::common::widgets
