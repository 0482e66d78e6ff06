#include "viewfinder/overlays/milky_way_label_picture.h"

#include <string>

#include "platform/core/log.h"

namespace orvane::viewfinder {

MilkyWayLabelPicture& milkyWayLabelPicture() {
  static MilkyWayLabelPicture* picture = new MilkyWayLabelPicture();
  return *picture;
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
