/*
 * Downloads the tiles of a box with a small pool of coroutines and paints them into one picture.
 * buildPatch fixes the tile range, puts its cells into a shared MosaicFetchState and runs the
 * passes, in which workers take indices from one queue and store each answer at its cell's index.
 * After a pass the list of missing tiles is rebuilt; it feeds the next pass and finally decides
 * whether the mosaic is complete. pixelAt later maps points onto the picture from the zoom and
 * origin stored with it.
 */
#include "geodata/imagery/imagery_mosaic_builder.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/net/online_flag.h"
#include "geodata/imagery/imagery_tile_fetch.h"
#include "geodata/imagery/mosaic_tile_result.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr int kTileSize = 256;
constexpr int kPasses = 3;
constexpr long long kMaxTilesPerSide = 16;
constexpr std::size_t kWorkers = 5;
constexpr int kFailuresBeforeAbort = 5;
// Shown where a tile is missing.
const QColor kGroundColour(184, 174, 156);

// What the tile workers of one pass share. Each step between two awaits runs
// whole on the UI loop, so no locks are needed.
struct MosaicFetchState {
  // The same index names a cell in jobs and in results; queue holds such indices, and next is the
  // position of the first one not yet taken.
  std::vector<MosaicTileJob> jobs;
  std::vector<std::optional<MosaicTileResult>> results;  // none until the job is answered
  std::vector<std::size_t> queue;
  std::size_t next = 0;
  // Counts first answers over all passes, so a retry never pushes it past total.
  int attempted = 0;
  int total = 0;
  int consecutiveFailures = 0;
  bool aborted = false;
  TerrainImagery source;
  int zoom = 0;
  // Held here, so that workers still running when the build's caller goes
  // never reach into its frame.
  ImageryPatchOptions options;

  bool cancelled() const { return options.cancelled && options.cancelled(); }
  // A tile outside the world is never fetched, so it is never missing.
  bool tileStillMissing(std::size_t index) const {
    return jobs[index].x.has_value() && !(results[index] && results[index]->image);
  }
};

// The shared pointer is taken by value, so each coroutine's frame keeps the state alive until that
// worker ends.
QCoro::Task<> runMosaicTileWorker(std::shared_ptr<MosaicFetchState> state) {
  while (!state->cancelled() && !state->aborted) {
    if (state->next >= state->queue.size()) co_return;
    // Reading the index and advancing next have no co_await between them, so two workers cannot
    // take the same cell.
    const std::size_t index = state->queue[state->next++];
    const MosaicTileJob& job = state->jobs[index];
    ImageryTileFetch answer;
    // A cell outside the world goes on with an empty answer, so it still counts in the progress.
    if (job.x) {
      auto fetching = fetchImageryTile(static_cast<int>(*job.x), static_cast<int>(job.y), state->zoom, state->source);
      answer = co_await std::move(fetching);
    }
    if (state->cancelled()) co_return;  // the answer's image goes with it
    if (answer.networkFailure) {
      // The sixth failure in a row, counted over all workers, aborts the pass. The others still
      // store the tile they are waiting for and then leave at the loop test.
      if (++state->consecutiveFailures > kFailuresBeforeAbort) state->aborted = true;
    } else {
      state->consecutiveFailures = 0;
    }
    const bool first = !state->results[index].has_value();
    // A failure is stored too, without an image, which keeps the tile missing. Only missing tiles
    // are queued again, so no image already held is overwritten.
    state->results[index] = MosaicTileResult{job.column, job.row, std::move(answer.image)};
    if (first) {
      ++state->attempted;
      if (state->options.progress) state->options.progress(state->attempted, state->total);
    }
  }
}

}  // namespace

QCoro::Task<std::optional<ImageryMosaic>> buildPatch(TerrainImagery imagery, int requestedZoom, double north,
                                                     double east, double south, double west,
                                                     ImageryPatchOptions options) {
  // The answer only steers whether later passes run.
  if (!common::onlineFlag().value()) co_await checkNetworkOnline();
  const ImageryTileRange range = mosaicTileRange(imagery, requestedZoom, north, east, south, west);
  // Only a box of absurd size keeps more than 16 tiles a side at zoom 0.
  if (range.columns() > kMaxTilesPerSide || range.rows() > kMaxTilesPerSide) {
    platform::logLine("[imagery] a mosaic of " + std::to_string(range.columns()) + " x " +
                      std::to_string(range.rows()) + " tiles is not built");
    co_return std::nullopt;
  }
  auto state = std::make_shared<MosaicFetchState>();
  state->jobs = mosaicTileJobs(range);
  state->results.assign(state->jobs.size(), std::nullopt);
  state->total = static_cast<int>(state->jobs.size());
  state->zoom = range.zoom;
  state->options = std::move(options);
  // The parameter was moved from just above, so the options are read through the state from here
  // on.
  const ImageryPatchOptions& chosen = state->options;

  std::vector<std::size_t> pending(state->jobs.size());
  for (std::size_t i = 0; i < pending.size(); ++i) pending[i] = i;
  for (int pass = 0; pass < kPasses && !pending.empty(); ++pass) {
    state->queue = pending;
    state->next = 0;
    state->consecutiveFailures = 0;
    state->aborted = false;
    // The fallback serves the second pass only; the third asks the original source again.
    state->source = pass == 1 && chosen.fallback ? *chosen.fallback : imagery;
    std::vector<QCoro::Task<>> workers;
    // A QCoro task starts running when it is created, so the workers download side by side
    // although they are awaited in turn below. With three tiles pending, three workers start.
    for (std::size_t i = 0; i < std::min(kWorkers, pending.size()); ++i) workers.push_back(runMosaicTileWorker(state));
    for (auto& worker : workers) co_await std::move(worker);
    if (state->cancelled()) break;
    // Rebuilt from all cells, so tiles an aborted pass never reached stay on the list.
    pending.clear();
    for (std::size_t i = 0; i < state->jobs.size(); ++i) {
      if (state->tileStillMissing(i)) pending.push_back(i);
    }
    if (!common::onlineFlag().value()) break;
    // An aborted first pass still leads to a second when there is a fallback, because that pass
    // asks another source.
    if (state->aborted && !(pass == 0 && chosen.fallback)) break;
  }
  if (state->cancelled()) co_return std::nullopt;

  const int columns = static_cast<int>(range.columns());
  const int rows = static_cast<int>(range.rows());
  // At 16 x 16 tiles this is 4096 x 4096 pixels of four bytes, 64 MiB.
  QImage picture(columns * kTileSize, rows * kTileSize, QImage::Format_ARGB32_Premultiplied);
  picture.fill(kGroundColour);
  bool drawn = false;
  {
    // The enclosing block ends the painter before the picture is moved into the mosaic; a painter
    // must not be active on an image that is moved away.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::optional<MosaicTileResult>& result : state->results) {
      if (!result || !result->image) continue;
      // The target rectangle scales a tile of another pixel size to its 256-pixel cell.
      painter.drawImage(QRect(result->column * kTileSize, result->row * kTileSize, kTileSize, kTileSize),
                        *result->image);
      // Frees each tile's pixels once drawn, rather than holding them all beside the picture.
      result->image.reset();
      drawn = true;
    }
  }
  if (!drawn || (!chosen.allowPartial && !pending.empty())) co_return std::nullopt;
  ImageryMosaic mosaic;
  mosaic.image = std::move(picture);
  mosaic.zoom = range.zoom;
  mosaic.originX = static_cast<int>(range.x0);
  mosaic.originY = static_cast<int>(range.y0);
  mosaic.imagery = std::move(imagery);
  mosaic.complete = pending.empty();
  co_return mosaic;
}

ImageryTilePoint ImageryMosaic::pixelAt(double latitude, double longitude) const {
  const ImageryTilePoint tile = imagery.computeTileForPoint(zoom, latitude, longitude);
  const double world = std::ldexp(1.0, std::clamp(zoom, 0, 62));
  const double halfColumns = image.width() / 2.0 / kTileSize;
  // From the middle column, wrapped into half a world either way.
  double fromMiddle = std::fmod(tile.x - originX - halfColumns, world);
  // fmod leaves a value within one world of zero, so one shift is enough. At zoom 3 with originX 7
  // and two columns, x = 0.5 lies -7.5 from the middle; adding 8 gives 0.5, and the pixel is (0.5
  // + 1) x 256 = 384.
  if (fromMiddle >= world / 2) fromMiddle -= world;
  if (fromMiddle < -world / 2) fromMiddle += world;
  return {(fromMiddle + halfColumns) * kTileSize, (tile.y - originY) * kTileSize};
}

void disposeImageryMosaic(ImageryMosaic& mosaic) {
  if (mosaic.disposed) return;
  mosaic.disposed = true;
  mosaic.image = QImage();
}

}  // namespace orvane::geodata
