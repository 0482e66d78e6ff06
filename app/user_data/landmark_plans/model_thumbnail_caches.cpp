#include "user_data/landmark_plans/model_thumbnail_caches.h"

namespace orvane::user_data {

ModelThumbnailCaches& modelThumbnailCaches() {
  static ModelThumbnailCaches caches;
  return caches;
}

}  // namespace orvane::user_data
