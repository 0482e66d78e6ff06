/*
 * Decodes photos for the sky view and keeps the results within a byte budget. A frame collects its
 * requests in wanted_; endFrame moves them to pending_, and pump, run as a microtask, starts
 * runDecode for up to two at once. A finished decode goes into ready_, pushing out the least
 * recently used photos that are not wanted; if it still does not fit, its id is blocked until the
 * wanted set changes. Each finished decode schedules the next pump.
 */
#include "planning/deep_sky/deep_sky_texture_cache.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "planning/deep_sky/core/deep_sky_photo_assets.h"
#include "planning/deep_sky/deep_sky_photo_decode.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {

DeepSkyTextureCache::DeepSkyTextureCache(Decode decode, Clock clock)
    : decode_(decode ? std::move(decode) : Decode(&decodeDeepSkyPhoto)),
      clock_(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)) {}

DeepSkyTextureCache::~DeepSkyTextureCache() { *alive_ = false; }

int DeepSkyTextureCache::decodeSizeFor(int size) {
  // Doubling from 64: a size of 300 gives 512, 64 or less gives 64, and 3000 stops at 1024. A size
  // that drifts from 300 to 400 therefore keeps the same decode.
  int decodeSize = 64;
  while (decodeSize < size && decodeSize < 1024) decodeSize *= 2;
  return decodeSize;
}

int DeepSkyTextureCache::readySize(const std::string& id) const {
  const auto found = readyById_.find(id);
  return found == readyById_.end() ? 0 : found->second->size;
}

void DeepSkyTextureCache::beginFrame() {
  inFrame_ = true;
  previousWanted_ = std::move(wanted_);
  wanted_.clear();
  wantedOrder_.clear();
}

void DeepSkyTextureCache::request(const DeepSkyImageRecord& record, int size) {
  Request wanted{record, decodeSizeFor(size)};
  // The last size asked in a frame wins, while the id keeps its first place in the order.
  if (wanted_.insert_or_assign(record.id, wanted).second) wantedOrder_.push_back(record.id);
  if (!inFrame_) {
    enqueue(wanted);
    schedulePump();
  }
}

void DeepSkyTextureCache::endFrame() {
  inFrame_ = false;
  // With equal counts, finding every wanted id in the previous set at the same size proves the
  // sets equal.
  bool changed = wanted_.size() != previousWanted_.size();
  for (const auto& [id, request] : wanted_) {
    if (changed) break;
    const auto before = previousWanted_.find(id);
    changed = before == previousWanted_.end() || before->second.size != request.size;
  }
  if (changed) blocked_.clear();
  std::erase_if(pending_, [this](const std::pair<std::string, Request>& entry) {
    const auto wanted = wanted_.find(entry.first);
    return wanted == wanted_.end() || wanted->second.size != entry.second.size ||
           readySize(entry.first) >= wanted->second.size;
  });
  for (const std::string& id : wantedOrder_) enqueue(wanted_.at(id));
  schedulePump();
}

void DeepSkyTextureCache::enqueue(const Request& request) {
  const std::string& id = request.record.id;
  if (const auto failed = failures_.find(id); failed != failures_.end()) {
    // An asset photo that failed once fails again; a downloaded one may
    // have come back after a while.
    if (isBundledThumbnail(request.record)) return;
    // No timer runs: a photo that failed 59 s ago is skipped, and one that failed 60 s ago may be
    // queued again.
    if (clock_() - failed->second < kRetryAfter) return;
  }
  if (blocked_.contains(id) || inFlightIds_.contains(id)) return;
  // A larger ready photo serves a smaller request, so zooming out decodes nothing.
  if (readySize(id) >= request.size) return;
  const auto queued = std::find_if(pending_.begin(), pending_.end(), [&](const auto& entry) { return entry.first == id; });
  if (queued != pending_.end()) {
    queued->second = request;
  } else {
    pending_.emplace_back(id, request);
  }
}

void DeepSkyTextureCache::schedulePump() {
  if (pumpScheduled_ || inFrame_) return;
  pumpScheduled_ = true;
  platform::scheduleMicrotask([this, alive = alive_] {
    if (*alive) pump();
  });
}

void DeepSkyTextureCache::pump() {
  pumpScheduled_ = false;
  // A pump that lands inside a frame gives way; endFrame schedules another.
  if (inFrame_) return;
  while (inFlightCount_ < kMaxConcurrentLoads && !pending_.empty()) {
    auto [id, request] = std::move(pending_.front());
    pending_.pop_front();
    if (!wanted_.contains(id) || blocked_.contains(id)) continue;
    ++inFlightCount_;
    inFlightIds_.insert(id);
    platform::runDetached(runDecode(std::move(request)));
  }
}

QCoro::Task<> DeepSkyTextureCache::runDecode(Request request) {
  const std::string id = request.record.id;
  // Held by the coroutine itself, as the cache may be gone when the await returns.
  const std::shared_ptr<bool> alive = alive_;
  std::optional<QImage> image;
  std::exception_ptr failure;
  try {
    QCoro::Task<QImage> decoding = decode_(request.record, request.size);
    image = co_await std::move(decoding);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  if (failure) {
    platform::logLine("[deep_sky] photo " + id + " could not be decoded: " + platform::describeError(failure));
    failures_.insert_or_assign(id, clock_());
  } else if (wanted_.contains(id)) {
    const std::int64_t bytes = std::int64_t(image->width()) * image->height() * 4;
    const auto current = readyById_.find(id);
    const std::int64_t old = current == readyById_.end() ? 0 : current->second->bytes;
    // Only the growth counts: replacing a 256x256 photo (262144 bytes) by a 512x512 one (1048576)
    // needs 786432 more. The old entry cannot be evicted meanwhile, since its id is wanted.
    if (!makeRoom(bytes - old)) {
      blocked_.insert(id);
    } else {
      removeReady(id);
      ready_.push_back({id, std::move(*image), request.size, bytes});
      readyById_[id] = std::prev(ready_.end());
      bytesUsed_ += bytes;
      revision_.setValue(revision_.value() + 1);
    }
  }
  inFlightIds_.erase(id);
  --inFlightCount_;
  // Picks up a larger size asked for while this decode ran; after a failure or a block, enqueue
  // turns the id away.
  if (const auto wanted = wanted_.find(id); wanted != wanted_.end()) enqueue(wanted->second);
  schedulePump();
}

void DeepSkyTextureCache::removeReady(const std::string& id) {
  const auto found = readyById_.find(id);
  if (found == readyById_.end()) return;
  bytesUsed_ -= found->second->bytes;
  ready_.erase(found->second);
  readyById_.erase(found);
}

bool DeepSkyTextureCache::makeRoom(std::int64_t extra) {
  if (extra > kByteBudget) return false;
  for (auto entry = ready_.begin(); entry != ready_.end() && extra + bytesUsed_ > kByteBudget;) {
    // Wanted photos are not evicted, so a frame's own photos cannot push each other out in turn.
    if (wanted_.contains(entry->id)) {
      ++entry;
      continue;
    }
    const std::string id = entry->id;
    ++entry;
    removeReady(id);
  }
  return extra + bytesUsed_ <= kByteBudget;
}

std::optional<QImage> DeepSkyTextureCache::imageFor(std::string_view id) {
  const auto found = readyById_.find(std::string(id));
  if (found == readyById_.end()) return std::nullopt;
  // splice moves the node without invalidating iterators, so readyById_ stays right.
  ready_.splice(ready_.end(), ready_, found->second);
  return found->second->image;
}

DeepSkyTextureCache& deepSkyTextureCache() {
  static DeepSkyTextureCache cache;
  return cache;
}

}  // namespace orvane::planning
