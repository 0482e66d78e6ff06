/*
 * Keeps one rendered humidity strip per series and rebuilds them when the inputs change. An update
 * compares pointers, records the new inputs under a raised generation and queues a zero-delay
 * timer; its callback renders every strip and hands the batch over for installation. The row
 * entries then read images and sets by series index, so both lists keep the order of the series.
 */
#include "weather/range_planner/range_plan_chart_card_state.h"

#include <QTimer>

#include "weather/range_planner/core/humidity_curtain.h"

namespace orvane::weather {

RangePlanChartCardState::~RangePlanChartCardState() {
  // A build still waiting for its frame is dropped unbuilt.
  *alive_ = false;
  ++generation;
}

void RangePlanChartCardState::update(const std::shared_ptr<const std::vector<ForecastHour>>& hours,
                                     const std::vector<ModelHourSeries>& series) {
  // Identity is compared, not content: an equal hour list in a new allocation still causes a
  // rebuild.
  bool same = hours == builtHours && series.size() == builtSets.size();
  for (std::size_t i = 0; same && i < series.size(); ++i) same = series[i].overheadProfile == builtSets[i];
  if (!same) rebuildOverheadImages(hours, series);
}

void RangePlanChartCardState::rebuildOverheadImages(const std::shared_ptr<const std::vector<ForecastHour>>& hours,
                                                    const std::vector<ModelHourSeries>& series) {
  // The inputs are recorded now, not when the images arrive, so a repeated update with the same
  // inputs queues no second build.
  builtHours = hours;
  builtSets.clear();
  for (const ModelHourSeries& one : series) builtSets.push_back(one.overheadProfile);
  // Two rebuilds from generation 3 take numbers 4 and 5; when the first callback runs it finds 5
  // and returns without rendering.
  const int built = ++generation;
  const std::shared_ptr<bool> alive = alive_;
  // The strips are made after the current frame; the card shows the previous
  // images meanwhile.
  QTimer::singleShot(0, [this, alive, built, sets = builtSets, hours] {
    // The flag is tested first, through the callback's own reference, because generation is a
    // member and cannot be read once the state is destroyed.
    if (!*alive || built != generation) return;
    std::vector<std::shared_ptr<const QImage>> results;
    // Without hours each set still yields a null entry, which keeps the results aligned with the
    // series.
    for (const auto& set : sets) results.push_back(hours ? renderHumidityCurtain(set, *hours) : nullptr);
    onOverheadImagesReady(built, std::move(results));
  });
}

void RangePlanChartCardState::onOverheadImagesReady(int built, std::vector<std::shared_ptr<const QImage>> results) {
  // A stale build's images go with `results` when it leaves this scope.
  if (built != generation) return;
  images = std::move(results);
  if (onImagesReady) onImagesReady();
}

std::shared_ptr<const QImage> renderHumidityCurtain(const std::shared_ptr<const PressureProfileSet>& set,
                                                    const std::vector<ForecastHour>& hours) {
  if (!set) return nullptr;
  std::optional<HumidityCurtainPixels> pixels = humidityCurtainPixels(overheadColumnsForHours(*set, hours));
  if (!pixels) return nullptr;
  QImage image(pixels->width, pixels->height, QImage::Format_RGBA8888_Premultiplied);
  // Source rows are packed at width * 4 bytes: with a width of 48, row 2 starts at byte 384. Going
  // through scanLine leaves the target's row stride to QImage.
  for (int y = 0; y < pixels->height; ++y) {
    std::copy_n(pixels->rgba.data() + static_cast<std::size_t>(y) * pixels->width * 4, pixels->width * 4,
                image.scanLine(y));
  }
  return std::make_shared<const QImage>(std::move(image));
}

std::vector<RangeHourRowEntry> rangeHourRowEntries(const RangePlanChartCardState& state, std::size_t seriesCount,
                                                   bool overheadLoading, bool overheadFailed,
                                                   const std::string& noDataText) {
  std::vector<RangeHourRowEntry> entries(seriesCount);
  for (std::size_t i = 0; i < seriesCount; ++i) {
    RangeHourRowEntry& entry = entries[i];
    if (i < state.images.size()) entry.image = state.images[i];
    // Checked apart from the images, which can lag behind the sets until a queued build lands.
    const bool hasSet = i < state.builtSets.size() && state.builtSets[i] != nullptr;
    if (hasSet) {
      entry.groundElevation = state.builtSets[i]->elevation;
    } else {
      entry.label = overheadFailed && !overheadLoading ? noDataText : std::string("…");
    }
  }
  return entries;
}

}  // namespace orvane::weather
