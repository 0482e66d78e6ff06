// Fuzzes the reader of stored prepared model instances
// (decodePreparedModelBlob), with and without a texture image: any bytes
// decode to an instance or to none, never throw; a decoded instance has one
// base colour per triangle, whole lines, and reads back from its encoding.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/prepared_model_blob.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  const auto bytes = std::as_bytes(std::span(data, size));
  static const QImage texture = [] {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(0xFF808080u);
    return image;
  }();
  for (const std::optional<QImage>& image : {std::optional<QImage>(), std::optional<QImage>(texture)}) {
    const auto model = decodePreparedModelBlob(bytes, image);
    if (!model) continue;
    if (model->baseColours.size() != static_cast<std::size_t>(model->triangleCount()) ||
        model->lineColours.size() * 6 != model->linePositions.size()) {
      orvane::fuzz::finding("arrays that disagree with the counts");
    }
    const std::string encoded = encodePreparedModelBlob(*model);
    const auto again = decodePreparedModelBlob(blobView(encoded), image);
    if (!again || again->vertices.size() != model->vertices.size()) {
      orvane::fuzz::finding("a decoded instance does not read back");
    }
  }
  return 0;
}
