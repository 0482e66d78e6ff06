#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/photo/core/photo_metadata.h"
#include "common/widgets/dialogs/file_panels.h"

class QWidget;

namespace orvane::planning {

// Which pick button started a read.
enum class PhotoPickSource { photo, file };

// Where the photo metadata card gets its files, reads them and shows a place.
// The defaults: the open panel for photos (JPEG) and for any file, the
// background metadata reader, and the home map.
struct PhotoMetadataSources {
  std::function<QCoro::Task<std::optional<common::PickedFile>>(const QWidget* context)> pickPhoto;
  std::function<QCoro::Task<std::optional<common::PickedFile>>(const QWidget* context)> pickFile;
  std::function<QCoro::Task<std::optional<common::PhotoMetadata>>(QByteArray bytes, std::string name)> read;
  // Returns to the home page and selects the point on the home map, moving
  // the map there.
  std::function<void(const QWidget* context, const common::GeoPoint& point)> showOnHomeMap;
};
PhotoMetadataSources defaultPhotoMetadataSources();

// The photo metadata card's state: the last record read and which button is
// reading. Lives with its card. UI thread.
class PhotoMetadataToolState : public QObject {
 public:
  explicit PhotoMetadataToolState(PhotoMetadataSources sources = defaultPhotoMetadataSources(),
                                  QObject* parent = nullptr);

  const std::optional<common::PhotoMetadata>& result() const { return result_; }
  const std::optional<PhotoPickSource>& busySource() const { return busySource_; }
  const PhotoMetadataSources& sources() const { return sources_; }

  void setBusySource(std::optional<PhotoPickSource> source);
  void setResult(common::PhotoMetadata result);

  // Runs on every change the card shows (the card's rebuild).
  std::function<void()> onChanged;
  // Shows a snack message (a cards message key: "photo_read_failed", "photo_no_exif").
  std::function<void(const std::string& key)> onNotice;
  void notice(const std::string& key) {
    if (onNotice) onNotice(key);
  }

 private:
  void changed() {
    if (onChanged) onChanged();
  }

  PhotoMetadataSources sources_;
  std::optional<common::PhotoMetadata> result_;
  std::optional<PhotoPickSource> busySource_;
};

// The action of both pick buttons: picks a photo (or, `fromFile`, any file),
// reads its metadata in the background and shows it. Nothing while a read is
// running; a cancelled pick changes nothing; a failure says
// "photo_read_failed" and a file without metadata "photo_no_exif", keeping
// the shown record. Nothing is told once the state is gone.
QCoro::Task<> pickAndReadPhoto(PhotoMetadataToolState& state, bool fromFile, const QWidget* context);

// Shows the shown record's position on the home map; nothing without one.
void showPhotoOnMap(const PhotoMetadataToolState& state, const QWidget* context);

}  // namespace orvane::planning
