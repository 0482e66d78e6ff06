/*
 * Lets the user choose a picture, stores it in the pictures folder and finds it again by name.
 * pickPictureForBackground asks the current picker, derives a name from the clock and writes the
 * bytes; the name it returns is what vrPictureFile accepts later. The picker sits in one slot for
 * the whole process, filled with the file panel on first use unless another was set.
 */
#include "viewfinder/capture/vr_pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "platform/core/app_directories.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {
namespace {

// The window system's open panel over the image formats Qt reads.
class FilePanelPicturePicker final : public VrPicturePicker {
 public:
  QCoro::Task<std::optional<PickedPicture>> pickPicture(const QWidget* context, int maxSide, int quality) override {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString::fromLatin1(format);
    // Blocks until the panel closes, so this coroutine never suspends. The cast is needed because
    // Qt takes a non-const parent.
    const QString path = QFileDialog::getOpenFileName(const_cast<QWidget*>(context), QString(), QString(),
                                                      QStringLiteral("Images (%1)").arg(patterns.join(' ')));
    if (path.isEmpty()) co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    PickedPicture picked{.fileName = QFileInfo(path).fileName().toStdString(), .bytes = file.readAll()};
    QImage image = QImage::fromData(picked.bytes);
    // Decoded even when no shrinking is needed, to refuse files that are no pictures; a picture
    // within the limit keeps its original bytes and name.
    if (image.isNull()) throw std::runtime_error(path.toStdString() + " is no picture this application can read");
    if (image.width() > maxSide || image.height() > maxSide) {
      // Keeps the proportions: 8000 x 6000 with a limit of 4096 becomes 4096 x 3072.
      image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      QByteArray jpeg;
      QBuffer buffer(&jpeg);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "JPEG", quality)) throw std::runtime_error("cannot re-encode " + path.toStdString());
      picked.bytes = jpeg;
      picked.fileName = QFileInfo(path).completeBaseName().toStdString() + ".jpg";
    }
    co_return picked;
  }
};

std::unique_ptr<VrPicturePicker>& pickerSlot() {
  static std::unique_ptr<VrPicturePicker> picker;
  return picker;
}

// Backslashes are refused on every platform, even where file names may contain them. A name such
// as "..a.jpg" passes, as just the exact "." and ".." are excluded.
bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

VrPicturePicker& vrPicturePicker() {
  if (!pickerSlot()) pickerSlot() = std::make_unique<FilePanelPicturePicker>();
  return *pickerSlot();
}

// Destroys the previous picker, which ends references obtained from vrPicturePicker; do not call
// it while a pick is running.
void setVrPicturePicker(std::unique_ptr<VrPicturePicker> picker) { pickerSlot() = std::move(picker); }

std::filesystem::path vrPicturesFolder() { return platform::userDataSubdirectory({"vr", "pictures"}); }

std::string pictureFileName(std::string_view pickedName, std::int64_t microsecondsSinceEpoch) {
  const std::size_t dot = pickedName.rfind('.');
  // "Photo.JPG" at time 5 gives "vr_5.jpg"; ".hidden" has its dot at position 0 and gets ".jpg" as
  // well.
  std::string extension = dot != std::string_view::npos && dot > 0 ? std::string(pickedName.substr(dot)) : ".jpg";
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return "vr_" + std::to_string(microsecondsSinceEpoch) + extension;
}

QCoro::Task<std::optional<std::string>> pickPictureForBackground(const QWidget* context) {
  std::optional<PickedPicture> picked = co_await vrPicturePicker().pickPicture(context, kVrPictureMaxSide, kVrPictureQuality);
  if (!picked) co_return std::nullopt;
  const std::int64_t micros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string name = pictureFileName(picked->fileName, micros);
  const std::filesystem::path target = vrPicturesFolder() / name;
  QSaveFile file(QString::fromStdString(target.string()));
  // QSaveFile writes to a temporary file and puts it in place on commit. A failed or short write
  // skips the commit, so no partial picture appears under the name.
  if (!file.open(QIODevice::WriteOnly) || file.write(picked->bytes) != picked->bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot store the picture " + target.string() + ": " + file.errorString().toStdString());
  }
  co_return name;
}

std::optional<std::filesystem::path> vrPictureFile(std::string_view name) {
  if (!isPlainFileName(name)) return std::nullopt;
  const std::filesystem::path file = vrPicturesFolder() / std::string(name);
  std::error_code error;
  // The overload with an error code reports a missing or unreachable file as false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace orvane::viewfinder
