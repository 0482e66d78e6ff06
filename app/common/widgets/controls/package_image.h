#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <string>

namespace orvane::common::inline widgets {

// The picture of the packaged asset "packages/orvane_cards/" + `path`
// ("assets/milky_way/panorama.jpg"), decoded off the UI thread; the first
// frame of an animated one. Fails with platform::PlatformError "not_found"
// for a missing asset and "convert_failed" for bytes no codec reads, both
// naming the asset.
QCoro::Task<QImage> loadPackageImage(std::string path);

}  // namespace orvane::common::widgets
