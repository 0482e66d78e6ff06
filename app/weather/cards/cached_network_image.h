#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/duration.h"

namespace orvane::weather {

// Turns picture bytes into an image; a null image or an exception means the
// bytes do not decode. It runs on a worker thread, so it must not touch
// objects of the UI loop.
using ImageDecoder = std::function<QImage(const QByteArray&)>;

// Qt's own decoder: any format the installed image plug-ins read.
QImage decodeImageBytes(const QByteArray& bytes);

// A picture from the web, read through the card picture cache
// (loadCachedImageBytes). Views keep one per picture they show and load it
// again when it changes; `revision` lets a view ask for a new load of the
// same URL (a live feed that refreshes).
struct CachedNetworkImage {
  std::string url{};
  std::int64_t revision = 0;
  // A cached copy older than this is fetched again; none: any copy will do.
  std::optional<base::Duration> maxAge{};

  // Equal when url and revision are: maxAge does not make another picture.
  friend bool operator==(const CachedNetworkImage& a, const CachedNetworkImage& b) {
    return a.url == b.url && a.revision == b.revision;
  }

  // The decoded picture. When the bytes do not decode, the cached file is
  // deleted and the bytes are loaded and decoded once more; a second failure
  // fails with the decoder's exception, or platform::HttpError of kind badData
  // for a null image. Fetch failures pass on as loadCachedImageBytes gives
  // them.
  QCoro::Task<QImage> load(ImageDecoder decoder = decodeImageBytes) const;
};

// The cards call it by this name; their pictures have no revision.
using CachedUrlImage = CachedNetworkImage;

}  // namespace orvane::weather
