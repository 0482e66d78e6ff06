/*
 * Loads the peak catalogue on demand and answers label candidates from what is in memory. The
 * manifest comes first, then the files of the regions around a place; each load is shared through
 * a completer, so callers that arrive while it runs wait for the same one. Reading goes through
 * the injected reader and parsing runs in the background. peakCandidatesAt never waits: it answers
 * from loaded peaks, or starts the load and calls back.
 */
#include "viewfinder/peaks/peak_catalogue.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::viewfinder {
namespace {

// The ":/" prefix selects Qt's compiled-in resources. A failed open throws the same error type as
// a malformed file.
std::string readResource(const std::string& path) {
  QFile file(QString::fromStdString(":/" + path));
  if (!file.open(QIODevice::ReadOnly)) throw PeakCatalogueError(path + ": missing from the application's assets");
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Starts `work` once and keeps its outcome in `load` for every waiter.
QCoro::Task<> settle(platform::SharedCompleter<void> load, QCoro::Task<> work) {
  try {
    co_await std::move(work);
    load.complete();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Peak catalogue: ") + error.what());
    // The error stays in the completer, and nothing here replaces it, so later calls for the same
    // file get this failure without a new read.
    load.completeError(std::current_exception());
  }
}

}  // namespace

PeakCatalogue& PeakCatalogue::instance() {
  static PeakCatalogue catalogue;
  return catalogue;
}

// An empty reader falls back to the application's resources; passing one replaces the source of
// all files.
PeakCatalogue::PeakCatalogue(AssetReader reader) : reader_(reader ? std::move(reader) : AssetReader(readResource)) {}

std::string PeakCatalogue::read(const std::string& path) {
  // Counted before the read, so failed attempts are included.
  ++filesRead_;
  return reader_(path);
}

QCoro::Task<> PeakCatalogue::ensurePeakManifest() {
  if (regions_) co_return;
  if (!manifestLoad_) {
    // The completer is stored before the work starts, so a second caller finds it and waits
    // instead of reading again.
    manifestLoad_ = platform::SharedCompleter<void>();
    platform::runDetached(settle(*manifestLoad_, loadPeakManifest()));
  }
  co_await manifestLoad_->wait();
}

QCoro::Task<> PeakCatalogue::loadPeakManifest() {
  const std::string path(kPeakManifestAsset);
  const std::string text = read(path);
  // Assigned only after the parse succeeds; until then the manifest counts as not loaded. The
  // background function owns copies of the text and path.
  regions_ = co_await platform::runInBackground([text, path] { return parsePeakManifest(text, path); });
}

QCoro::Task<> PeakCatalogue::ensurePeakRegion(const PeakRegion& region) {
  if (loadedPeaks_.count(region.id)) co_return;
  auto load = regionLoads_.find(region.id);
  if (load == regionLoads_.end()) {
    load = regionLoads_.emplace(region.id, platform::SharedCompleter<void>()).first;
    platform::runDetached(settle(load->second, loadPeakRegion(region)));
  }
  // Waits on a copy that lives as long as the wait, independent of the map entry.
  co_await platform::SharedCompleter<void>(load->second).wait();
}

// The region is taken by value because this coroutine runs detached and may resume after the
// caller's region is gone.
QCoro::Task<> PeakCatalogue::loadPeakRegion(PeakRegion region) {
  const std::string path = std::string(kPeakPackageFolder) + region.asset;
  const std::string text = read(path);
  auto peaks = co_await platform::runInBackground([text, path] { return parsePeakRegion(text, path); });
  // No suspension lies between this line and the next, so a coroutine on the same thread does not
  // find an id in the order without its peaks, which loadedPeaks() would answer with an exception
  // from at().
  loadOrder_.push_back(region.id);
  loadedPeaks_[region.id] = std::move(peaks);
}

QCoro::Task<> PeakCatalogue::ensurePeaksAt(double latitude, double longitude) {
  co_await ensurePeakManifest();
  // Needs the manifest awaited above: without it the list would be empty. It is also what the
  // region loads refer to, so it must live until the last of them is awaited.
  const std::vector<PeakRegion> regions = regionsAt(latitude, longitude);
  std::vector<QCoro::Task<>> loads;
  loads.reserve(regions.size());
  // Every region starts before any is waited for, so their reads overlap.
  for (const PeakRegion& region : regions) loads.push_back(ensurePeakRegion(region));
  std::exception_ptr failure;
  for (auto& load : loads) {
    try {
      co_await std::move(load);
    } catch (...) {
      // Every load is waited for before the first failure goes on.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

std::vector<PeakRegion> PeakCatalogue::regionsAt(double latitude, double longitude) const {
  // An empty answer can mean no manifest yet or no region here; peakCandidatesAt checks
  // manifestLoaded() to tell them apart.
  if (!regions_) return {};
  return viewfinder::regionsAt(*regions_, latitude, longitude);
}

bool PeakCatalogue::peaksReadyAt(double latitude, double longitude) const {
  const std::vector<PeakRegion> regions = regionsAt(latitude, longitude);
  // all_of on an empty list would be true and report an uncovered place as ready.
  if (regions.empty()) return false;
  return std::all_of(regions.begin(), regions.end(),
                     [&](const PeakRegion& region) { return loadedPeaks_.count(region.id) > 0; });
}

// Joins the peaks of all regions loaded so far, in the order they finished, including regions far
// from the current place; ranking drops those by distance.
std::vector<CataloguePeak> PeakCatalogue::loadedPeaks() const {
  std::vector<CataloguePeak> peaks;
  for (const std::string& id : loadOrder_) {
    const auto& region = loadedPeaks_.at(id);
    peaks.insert(peaks.end(), region.begin(), region.end());
  }
  return peaks;
}

// When peaks are missing this returns an empty list at once, and `onReady` tells the caller to ask
// again. It is not called when the load fails, when no region covers the place, or when the answer
// is immediate.
std::vector<PeakCandidate> PeakCatalogue::peakCandidatesAt(double latitude, double longitude, double eyeHeight,
                                                           std::function<void()> onReady) {
  if (!peaksReadyAt(latitude, longitude)) {
    // A place no region covers has nothing to wait for.
    if (manifestLoaded() && regionsAt(latitude, longitude).empty()) return {};
    // The lambda captures nothing: its parameters are copied into the coroutine's frame, whereas
    // captures would die with the temporary lambda at the first suspension. The catalogue is held
    // by plain pointer and must outlive the load.
    platform::runDetached([](PeakCatalogue* catalogue, double lat, double lon,
                             std::function<void()> done) -> QCoro::Task<> {
      try {
        co_await catalogue->ensurePeaksAt(lat, lon);
      } catch (const std::exception&) {
        co_return;  // logged by the load; no labels for this place
      }
      // Checked again because the load also succeeds for a place that turns out to have no
      // regions.
      if (done && catalogue->peaksReadyAt(lat, lon)) done();
    }(this, latitude, longitude, std::move(onReady)));
    return {};
  }
  return rankPeakCandidates(loadedPeaks(), latitude, longitude, eyeHeight);
}

}  // namespace orvane::viewfinder
