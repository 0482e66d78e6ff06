#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "viewfinder/models/clip_bundle.h"
#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// What a terrain clip was made with (its key), or none for no terrain clip.
using ClipDescriptor = std::optional<std::string>;

// The estimated memory of an instance (bytes): its arrays, element by
// element, and its second part; the texture image is shared, not counted.
std::size_t estimatedInstanceBytes(const ModelInstance& model);

// A deep copy of an instance with its own second part, so that relighting
// the copy leaves the original as it was.
std::shared_ptr<ModelInstance> copyInstance(const ModelInstance& model);

// The process's prepared model instances by preparation key: each entry
// holds the base instance, the clip descriptor last applied and the clipped
// instance. Bounded by 64 MiB of estimated bytes (estimatedInstanceBytes of
// base and clipped + 256 per entry) and fewer than 1000 entries, evicting the
// least recently used. UI thread.
class PreparedInstanceCache {
 public:
  static constexpr std::size_t kByteBudget = 64u << 20;
  static constexpr std::size_t kEntryLimit = 1000;

  explicit PreparedInstanceCache(std::size_t byteBudget = kByteBudget) : budget_(byteBudget) {}

  struct Steps {
    // Makes the base instance (none when the model gives none).
    std::function<std::shared_ptr<ModelInstance>()> build;
    // Told of a base just built (not of none).
    std::function<void(const std::shared_ptr<ModelInstance>&)> onBuilt;
    // Cuts a copy of the base at the terrain: the clipped instance or none.
    std::function<std::shared_ptr<ModelInstance>(std::shared_ptr<ModelInstance>)> clip;
    // Told of a clip just made (base, clipped), e.g. to store its bundle.
    std::function<void(const std::shared_ptr<ModelInstance>&, const std::shared_ptr<ModelInstance>&)> onClipped;
  };

  // The key's clipped instance for `descriptor`, lit with `lighting`, as a
  // copy. The entry is taken out; without one `build` makes the base (then
  // `onBuilt`). When the entry was clipped for another descriptor (or never),
  // the clipped instance becomes a copy of the bundle's clipped instance when
  // a bundle is given, else `clip` of a copy of the base followed by
  // `onClipped` when there is a base. The entry then goes back as the most
  // recent, unless it alone costs more than the budget.
  std::shared_ptr<ModelInstance> obtain(const std::string& key, const ClipDescriptor& descriptor,
                                        const SceneLighting& lighting, const Steps& steps,
                                        const std::optional<ClipBundle>& bundle);

  bool contains(const std::string& key) const { return index_.contains(key); }
  // Whether the key's entry was last clipped for `descriptor`.
  bool hasClip(const std::string& key, const ClipDescriptor& descriptor) const;

  std::size_t size() const { return entries_.size(); }
  std::size_t totalBytes() const { return total_; }
  void clear();

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<ModelInstance> base;
    std::optional<ClipDescriptor> applied;
    std::shared_ptr<ModelInstance> clipped;
    std::size_t bytes = 0;
  };
  std::size_t budget_;
  std::list<Entry> entries_;  // least recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::size_t total_ = 0;
};

// The one cache of the process (tests empty it with clear()).
PreparedInstanceCache& preparedInstanceCache();

// preparedInstanceCache().obtain(...).
std::shared_ptr<ModelInstance> obtainPreparedInstance(const std::string& key, const ClipDescriptor& descriptor,
                                                      const SceneLighting& lighting,
                                                      const PreparedInstanceCache::Steps& steps,
                                                      const std::optional<ClipBundle>& bundle);
// Whether the process's cache holds the key.
bool preparedInstanceCached(const std::string& key);
// Whether the process's cache holds the key clipped for `descriptor`.
bool preparedEntryHasClip(const std::string& key, const ClipDescriptor& descriptor);

}  // namespace orvane::viewfinder
