/*
 * Spares a repeated request the building and clipping of a model, leaving relighting and a copy to
 * pay for. A lookup takes the key's entry out of the list, fills in what it lacks, lights its
 * clipped instance and puts the entry back at the recent end, so list order is order of use. The
 * list, the index and the byte total describe the same entries and have to change together. The
 * free functions at the end pass their calls to one process-wide cache.
 */
#include "viewfinder/models/prepared_instance_cache.h"

namespace orvane::viewfinder {
namespace {

// Charged even to an entry with neither base nor clipped instance, so a remembered "none" has a
// cost too.
constexpr std::size_t kEntryOverhead = 256;

template <typename T>
std::size_t arrayBytes(const std::vector<T>& values) {
  return values.size() * sizeof(T);
}

}  // namespace

std::size_t estimatedInstanceBytes(const ModelInstance& model) {
  std::size_t bytes = sizeof(ModelInstance) + model.name.size() + model.markerId.size();
  bytes += arrayBytes(model.baseColours) + arrayBytes(model.specularColours) + arrayBytes(model.shininess) +
           arrayBytes(model.refractionIndices) + arrayBytes(model.vertices) + arrayBytes(model.colours) +
           arrayBytes(model.textureCoordinates) + arrayBytes(model.derivedTextureCoordinates) +
           arrayBytes(model.linePositions) + arrayBytes(model.lineColours) + arrayBytes(model.litLineColours) +
           arrayBytes(model.squaredAreas) + arrayBytes(model.edgeFlags) + arrayBytes(model.screenPoints) +
           arrayBytes(model.visible) + arrayBytes(model.depths);
  if (model.secondPart) bytes += estimatedInstanceBytes(*model.secondPart);
  if (model.lowerDetail) bytes += estimatedInstanceBytes(*model.lowerDetail);
  return bytes;
}

std::shared_ptr<ModelInstance> copyInstance(const ModelInstance& model) {
  auto copy = std::make_shared<ModelInstance>(model);
  if (model.secondPart) copy->secondPart = copyInstance(*model.secondPart);
  return copy;
}

std::shared_ptr<ModelInstance> PreparedInstanceCache::obtain(const std::string& key, const ClipDescriptor& descriptor,
                                                             const SceneLighting& lighting, const Steps& steps,
                                                             const std::optional<ClipBundle>& bundle) {
  Entry entry;
  if (const auto found = index_.find(key); found != index_.end()) {
    // The entry's bytes leave the total before the steps run, so a step that throws loses the
    // entry but keeps the total right. The list node goes first because its iterator is read from
    // the index slot.
    entry = std::move(*found->second);
    total_ -= entry.bytes;
    entries_.erase(found->second);
    index_.erase(found);
  } else {
    std::shared_ptr<ModelInstance> built = steps.build ? steps.build() : nullptr;
    if (built && steps.onBuilt) steps.onBuilt(built);
    entry.key = key;
    // A build that gave none is stored as well: later calls for the key skip `build` until the
    // entry is evicted or cleared.
    if (built) entry.base = copyInstance(*built);
  }
  // Compared as values: optional<optional<T>> against optional<T> would
  // compare the inner value with T and take an unclipped none for a change.
  if (!entry.applied || *entry.applied != descriptor) {
    if (bundle) {
      entry.clipped = bundle->clipped ? copyInstance(*bundle->clipped) : nullptr;
    } else if (entry.base) {
      // The clip works on a copy, as the whole base is needed again when the descriptor changes.
      entry.clipped = steps.clip ? steps.clip(copyInstance(*entry.base)) : nullptr;
      if (steps.onClipped) steps.onClipped(entry.base, entry.clipped);
    } else {
      entry.clipped = nullptr;
    }
    entry.applied = descriptor;
  }
  // The light is not part of the comparison above, so it is applied on each call, also when the
  // clip is reused.
  if (entry.clipped) relightModelInstance(*entry.clipped, lighting);
  std::shared_ptr<ModelInstance> result = entry.clipped ? copyInstance(*entry.clipped) : nullptr;

  entry.bytes = kEntryOverhead + (entry.base ? estimatedInstanceBytes(*entry.base) : 0) +
                (entry.clipped ? estimatedInstanceBytes(*entry.clipped) : 0);
  // Checked before evicting, otherwise one oversized entry would empty the cache and still not
  // fit.
  if (entry.bytes > budget_) return result;
  // With a budget of 1000 and entries of 500 and 400 bytes, a new one of 300 evicts the 500 and
  // ends at 700.
  while (!entries_.empty() && (total_ + entry.bytes > budget_ || entries_.size() >= kEntryLimit)) {
    total_ -= entries_.front().bytes;
    // The key is read from the front node, so this has to precede the pop.
    index_.erase(entries_.front().key);
    entries_.pop_front();
  }
  total_ += entry.bytes;
  entries_.push_back(std::move(entry));
  // `entry` has been moved from, so the key comes from the stored node.
  index_[entries_.back().key] = std::prev(entries_.end());
  return result;
}

bool PreparedInstanceCache::hasClip(const std::string& key, const ClipDescriptor& descriptor) const {
  const auto found = index_.find(key);
  // An entry never clipped has an empty `applied`; one clipped for "no terrain clip" has an
  // `applied` that holds an empty descriptor. Only the second matches an empty `descriptor`.
  return found != index_.end() && found->second->applied && *found->second->applied == descriptor;
}

void PreparedInstanceCache::clear() {
  entries_.clear();
  index_.clear();
  total_ = 0;
}

PreparedInstanceCache& preparedInstanceCache() {
  static PreparedInstanceCache cache;
  return cache;
}

std::shared_ptr<ModelInstance> obtainPreparedInstance(const std::string& key, const ClipDescriptor& descriptor,
                                                      const SceneLighting& lighting,
                                                      const PreparedInstanceCache::Steps& steps,
                                                      const std::optional<ClipBundle>& bundle) {
  return preparedInstanceCache().obtain(key, descriptor, lighting, steps, bundle);
}

bool preparedInstanceCached(const std::string& key) { return preparedInstanceCache().contains(key); }

bool preparedEntryHasClip(const std::string& key, const ClipDescriptor& descriptor) {
  return preparedInstanceCache().hasClip(key, descriptor);
}

}  // namespace orvane::viewfinder
