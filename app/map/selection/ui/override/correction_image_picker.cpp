#include "map/selection/ui/override/correction_image_picker.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <utility>

#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

class FileDialogImagePicker final : public CorrectionImagePicker {
 public:
  QCoro::Task<std::vector<PickedImage>> pickImages(const QWidget* context, int limit, int maxDimension,
                                                   int quality) override {
    auto* dialog = new QFileDialog(context ? const_cast<QWidget*>(context)->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.heic *.webp *.gif *.bmp)"));
    platform::Completer<QStringList> chosen;
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, chosen](int result) {
      const QStringList files = dialog->selectedFiles();
      dialog->deleteLater();
      if (!chosen.isCompleted()) chosen.complete(result == QDialog::Accepted ? files : QStringList());
    });
    // Window-modal and not blocking: the loop keeps running while the user chooses.
    dialog->open();
    const QStringList files = co_await chosen;
    std::vector<PickedImage> images;
    for (const QString& path : files) {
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
