#include "viewfinder/overlays/milky_way_label_picture.h"

#include <QFile>
#include <string>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {

namespace {

QCoro::Task<> readLabelPicture() {
  QByteArray bytes;
  try {
    // A named task: GCC 12 destroys a closure made inside a co_await
    // expression twice when the awaited task fails.
    QCoro::Task<QByteArray> reading = platform::runInBackground([] {
      QFile file(QString::fromLatin1(kMilkyWayLabelAsset));
      if (!file.open(QIODevice::ReadOnly)) {
        throw platform::PlatformError("not_found", std::string("No packaged asset ") + kMilkyWayLabelAsset);
      }
      return file.readAll();
    });
    bytes = co_await std::move(reading);
  } catch (...) {
    platform::logLine("ar overlay: the Milky Way label picture is not read: " +
                      platform::describeError(std::current_exception()));
  }
  onMilkyWayLabelDecoded(bytes);
}

}  // namespace

MilkyWayLabelPicture& milkyWayLabelPicture() {
  static MilkyWayLabelPicture* picture = new MilkyWayLabelPicture();
  return *picture;
}

void loadMilkyWayLabelPicture() {
  MilkyWayLabelPicture& label = milkyWayLabelPicture();
  if (label.loading || label.picture) return;
  label.loading = true;
  platform::runDetached(readLabelPicture());
}

void onMilkyWayLabelDecoded(const QByteArray& bytes) {
  MilkyWayLabelPicture& label = milkyWayLabelPicture();
  QImage image;
  if (image.loadFromData(bytes)) {
    label.picture = std::move(image);
  } else {
    platform::logLine("ar overlay: the Milky Way label picture does not decode (" + std::to_string(bytes.size()) +
                      " bytes)");
  }
  label.loading = false;
  label.revision.setValue(label.revision.value() + 1);
}

}  // namespace orvane::viewfinder
