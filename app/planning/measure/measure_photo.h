#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace orvane::planning {

// The photo being measured, as kept in the application's photo folder.
struct MeasurePhoto {
  QByteArray bytes;  // the encoded file as stored
  std::string name;  // its stored name in the photo folder
  std::optional<double> focalLength;    // from its metadata, mm
  std::optional<double> focalLength35;  // 35 mm equivalent, mm
  std::string label;                    // shown for the photo; the name
};

// The photo folder as the measure pages reach it. Installed at start-up; while
// either is empty the pages neither pick nor reopen photos.
struct MeasurePhotoServices {
  // Lets the user pick a photo and copies it into the photo folder: its
  // stored name, or none when the user cancels.
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context)> pickIntoPhotoFolder;
  // The stored photo of that name, or none when it has gone.
  std::function<std::optional<std::filesystem::path>(std::string_view name)> photoFolderFile;
};
MeasurePhotoServices& measurePhotoServices();
bool measurePhotoServicesInstalled();

// The picked photo, copied into the photo folder and read back; none when the
// user cancels or the copy cannot be read.
QCoro::Task<std::optional<MeasurePhoto>> pickMeasurePhoto(const QWidget* context);

// The stored photo of that name with its focal lengths; none when it is
// missing or unreadable (the reason is logged).
QCoro::Task<std::optional<MeasurePhoto>> loadMeasurePhoto(std::string name);

}  // namespace orvane::planning
