#include "common/widgets/controls/package_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "platform/core/async.h"
#include "platform/core/platform_error.h"

namespace orvane::common::inline widgets {
namespace {

// Reads and decodes on the calling thread (a pool thread): the packaged
// resources are readable from any thread.
QImage readPackageImage(const std::string& asset) {
  QFile file(QStringLiteral(":/") + QString::fromStdString(asset));
  if (!file.open(QIODevice::ReadOnly)) throw platform::PlatformError("not_found", "No packaged asset " + asset);
  QImageReader reader(&file);
  QImage image = reader.read();  // the first frame
  if (image.isNull()) throw platform::PlatformError("convert_failed", "Unreadable image in asset " + asset);
  return image;
}

}  // namespace

QCoro::Task<QImage> loadPackageImage(std::string path) {
  const std::string asset = "packages/orvane_cards/" + path;
  // A named task: GCC 12 destroys a closure made inside a co_await
  // expression twice when the awaited task fails.
  QCoro::Task<QImage> decoding = platform::runInBackground([asset] { return readPackageImage(asset); });
  QImage image = co_await std::move(decoding);
  co_return image;
}

}  // namespace orvane::common::widgets
