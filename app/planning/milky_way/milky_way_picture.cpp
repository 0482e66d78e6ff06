/*
 * Keeps the one Milky Way picture the screens share and loads it in the background. Choosing a
 * variant drops the old picture and starts a load; callers either look at the current picture or
 * await the pending load together. A generation number decides whether a finished load may still
 * be stored, and the revision tells listeners when a new picture is in place.
 */
#include "planning/milky_way/milky_way_picture.h"

#include <exception>
#include <memory>
#include <vector>

#include "common/widgets/controls/package_image.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// One load and the callers waiting for its picture.
struct PictureLoad {
  std::vector<platform::Completer<std::optional<QImage>>> waiters;
};

struct PictureState {
  std::optional<bool> halpha;  // unset until the first choice
  std::optional<QImage> picture;
  std::shared_ptr<PictureLoad> pending;
  // Raised by each new choice and each reset; a load carries the value it started with.
  std::int64_t generation = 0;
  platform::ValueNotifier<std::int64_t> revision{0};
  MilkyWayPictureLoader loader;
};

PictureState& state() {
  // Never deleted, so no destructor runs at program exit while a detached load could still use it.
  static auto* s = new PictureState();
  return *s;
}

QCoro::Task<QImage> loadPicture(std::string path) {
  if (state().loader) return state().loader(std::move(path));
  return common::loadPackageImage(std::move(path));
}

// Arguments are taken by value so they live in the coroutine; the shared pointer keeps the waiters
// after a newer load has replaced pending.
QCoro::Task<> runLoad(std::shared_ptr<PictureLoad> load, bool halpha, std::int64_t generation) {
  std::optional<QImage> picture;
  try {
    QCoro::Task<QImage> loading = loadPicture(halpha ? kMilkyWayHalphaPicture : kMilkyWayRegularPicture);
    picture = co_await std::move(loading);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[milky way] picture not loaded: ") + error.what());
  }
  PictureState& s = state();
  // Clears only its own entry, since a newer load may be pending by now. After a failure this lets
  // the next request try again.
  if (s.pending == load) s.pending.reset();
  // A load overtaken by a newer choice keeps the picture of that choice out.
  if (picture && generation == s.generation) {
    s.picture = picture;
    s.revision.setValue(s.revision.value() + 1);
  }
  // Waiters get the result of the load they joined, even an overtaken one, or an empty value if it
  // failed.
  for (const auto& waiter : load->waiters) waiter.complete(picture);
}

void startLoad(bool halpha) {
  PictureState& s = state();
  // Set before the load runs, because a load that finishes synchronously must find its own entry
  // to clear.
  s.pending = std::make_shared<PictureLoad>();
  platform::runDetached(runLoad(s.pending, halpha, s.generation));
}

}  // namespace

void selectMilkyWayImage(bool halpha) {
  PictureState& s = state();
  // An unset choice equals neither value, so the first call loads even for false.
  if (s.halpha == halpha) return;
  s.halpha = halpha;
  s.picture.reset();
  ++s.generation;
  startLoad(halpha);
}

QCoro::Task<std::optional<QImage>> milkyWayImageFuture() {
  PictureState& s = state();
  // Explicit copies: co_return moves from an lvalue (platform/core/async.h).
  if (s.picture) co_return std::optional<QImage>(*s.picture);
  if (!s.pending) startLoad(s.halpha.value_or(false));
  // The load may have ended at once (a loader that completes synchronously).
  if (!s.pending) co_return std::optional<QImage>(s.picture);
  platform::Completer<std::optional<QImage>> waiter;
  s.pending->waiters.push_back(waiter);
  std::optional<QImage> picture = co_await waiter;
  co_return picture;
}

const QImage* currentMilkyWayImage() {
  const PictureState& s = state();
  // Points into the shared state: choosing another variant ends its validity, so don't keep it.
  return s.picture ? &*s.picture : nullptr;
}

platform::ValueNotifier<std::int64_t>& milkyWayImageRevision() { return state().revision; }

void resetMilkyWayPictureForTesting(MilkyWayPictureLoader loader) {
  PictureState& s = state();
  s.halpha.reset();
  s.picture.reset();
  s.pending.reset();
  // Keeps a load still running from storing its picture after the reset.
  ++s.generation;
  s.loader = std::move(loader);
}

}  // namespace orvane::planning
