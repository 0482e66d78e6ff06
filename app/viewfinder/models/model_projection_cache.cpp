/*
 * Remembers model projections for one camera at a time, with separate entries for with and without
 * depth. find only compares the camera; store is what switches to a new one.
 */
#include "viewfinder/models/model_projection_cache.h"

namespace orvane::viewfinder {

const ModelProjectionEntry* ModelProjectionCache::find(const std::shared_ptr<ModelInstance>& model,
                                                       const CameraRecord& camera, bool depthWanted) {
  if (hasCamera_ && camera_ == camera) {
    const auto it = entries_.find({model.get(), depthWanted});
    // An address can be reused after a model is freed, so the weak pointer must still lead to this
    // same model.
    if (it != entries_.end() && it->second.model.lock() == model) {
      ++hits_;
      return &it->second.entry;
    }
  }
  ++misses_;
  return nullptr;
}

void ModelProjectionCache::store(const std::shared_ptr<ModelInstance>& model, const CameraRecord& camera,
                                 bool depthWanted, ModelProjectionEntry entry) {
  if (!hasCamera_ || !(camera_ == camera)) {
    // Entries for the former camera would be wrong under the new one.
    entries_.clear();
    camera_ = camera;
    hasCamera_ = true;
  }
  // Clears out entries of freed models, which would otherwise pile up while the camera stands
  // still.
  std::erase_if(entries_, [](const auto& item) { return item.second.model.expired(); });
  entries_[{model.get(), depthWanted}] = Held{model, std::move(entry)};
}

}  // namespace orvane::viewfinder
