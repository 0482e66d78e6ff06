#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_record.h"
#include "planning/eclipse_catalogue/deep_sky_photo_cache.h"
#include "platform/core/completer.h"

namespace orvane::planning {

// Turns a picture record into photo bytes: an asset photo from the app's
// assets, any other from the photo cache or the photo server, with one load
// per file name in flight whoever asks. One per process, UI thread only.
class DeepSkyPhotoStore {
 public:
  // Replaceable operations; the defaults are the photo cache's.
  PhotoDownload downloadPhoto = &planning::downloadPhoto;
  PhotoCacheFolder photoCacheFolder = &planning::photoCacheFolder;
  PhotoAssetReader readPhotoAsset = &planning::readPhotoAsset;

  // The record's photo bytes. A finished load leaves no copy in memory (the
  // next call reads the disk cache); a failed fetch fails every caller that
  // shared it.
  QCoro::Task<std::string> load(DeepSkyImageRecord record);

  // How many file names have a load in flight.
  std::size_t inFlightLoadCount() const { return inFlightLoads_.size(); }

 private:
  using Waiters = std::vector<platform::Completer<std::string>>;
  QCoro::Task<> runLoad(std::string fileName, std::shared_ptr<Waiters> waiters);

  std::unordered_map<std::string, std::shared_ptr<Waiters>> inFlightLoads_;
};

// The process's store, made on first use.
DeepSkyPhotoStore& deepSkyPhotoStore();

// The photo bytes of a record through the process's store.
QCoro::Task<std::string> loadDeepSkyPhoto(const DeepSkyImageRecord& record);

}  // namespace orvane::planning
