#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace orvane::viewfinder {

// The largest side and the JPEG quality of a picture imported into the viewfinder.
inline constexpr int kVrPictureMaxSide = 4096;
inline constexpr int kVrPictureQuality = 92;

// A picture the user picked: its file name and its bytes.
struct PickedPicture {
  std::string fileName;
  QByteArray bytes;
};

// The photo library's image picker as the viewfinder uses it: one picture,
// fitted within `maxSide` x `maxSide` pixels (re-encoded as JPEG at
// `quality`, its name then ending in ".jpg", only when it had to shrink).
// None when the user cancels. Tests put their own in place of the window
// system's file panel.
class VrPicturePicker {
 public:
  virtual ~VrPicturePicker() = default;
  virtual QCoro::Task<std::optional<PickedPicture>> pickPicture(const QWidget* context, int maxSide, int quality) = 0;
};
VrPicturePicker& vrPicturePicker();
// Replaces the picker (tests); null puts the file panel back.
void setVrPicturePicker(std::unique_ptr<VrPicturePicker> picker);

// The folder of the pictures imported into the viewfinder: "vr/pictures"
// under the user data folder, created when missing.
std::filesystem::path vrPicturesFolder();

// The stored name of a picked picture: "vr_", the time in microseconds since
// the epoch and the picked name's extension in lower case (from its last
// dot; ".jpg" when it has no dot after its first character).
std::string pictureFileName(std::string_view pickedName, std::int64_t microsecondsSinceEpoch);

// Lets the user pick a picture and copies it into the pictures folder; its
// stored name, or none when nothing was picked. Write failures pass on.
QCoro::Task<std::optional<std::string>> pickPictureForBackground(const QWidget* context);

// The stored picture of that name, or none when there is no such file (or
// the name is no plain file name).
std::optional<std::filesystem::path> vrPictureFile(std::string_view name);

}  // namespace orvane::viewfinder
