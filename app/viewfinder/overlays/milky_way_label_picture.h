#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

// The Milky Way label picture the overlays share at the galactic core: none
// until its one load completes. UI thread.
struct MilkyWayLabelPicture {
  std::optional<QImage> picture;
  bool loading = false;
  platform::ValueNotifier<int> revision{0};
};
MilkyWayLabelPicture& milkyWayLabelPicture();

// The packaged label picture (resource path).
inline constexpr const char* kMilkyWayLabelAsset = ":/packages/orvane_cards/assets/sky/label_milky_way.png";

// Starts the picture's load unless one is in flight or the picture is there;
// the load ends with onMilkyWayLabelDecoded, which a failed read reaches
// with no bytes, so that a later call tries again.
void loadMilkyWayLabelPicture();

// Completes the picture's load: decodes the bytes, keeps the picture (a
// picture that does not decode is logged and left out), ends the loading and
// has the overlays repaint.
void onMilkyWayLabelDecoded(const QByteArray& bytes);

}  // namespace orvane::viewfinder
