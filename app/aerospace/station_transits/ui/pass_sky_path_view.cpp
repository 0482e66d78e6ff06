/*
 * Computes the sky path of a pass set and shares it through passSkyPathNotifier(). The refresh
 * object holds the current path and calls the two hooks; the constructor and setPasses() feed it,
 * and the destructor withdraws the path.
 */
#include "aerospace/station_transits/ui/pass_sky_path_view.h"

namespace orvane::aerospace {
namespace {

using Refresh = user_data::TimedSkyPathRefresh<PassWindowSet, PublishedPassSkyPath>;

Refresh::Hooks passSkyPathHooks() {
  return {.computePath = [](const Refresh::SharedItem& passes) -> std::optional<PublishedPassSkyPath> {
            if (!passes) return std::nullopt;
            std::optional<SatellitePassSkyPath> computed = computePassSkyPath(*passes);
            if (!computed) return std::nullopt;
            return std::make_shared<const SatellitePassSkyPath>(std::move(*computed));
          },
          .publishPath = [](const std::optional<PublishedPassSkyPath>& path) {
            // A null pass set and a failed computation both arrive here as no value and are
            // published as a null pointer, which replaces a path published earlier.
            passSkyPathNotifier().setValue(path.value_or(nullptr));
          }};
}

}  // namespace

PassSkyPathView::PassSkyPathView(std::shared_ptr<const PassWindowSet> passes, QWidget* parent)
    : QWidget(parent), refresh_(passSkyPathHooks(), std::move(passes)) {
  setObjectName("passSkyPathView");
  setFixedSize(0, 0);
}

PassSkyPathView::~PassSkyPathView() {
  // Another view may have published its own path meanwhile: that one stays.
  auto& notifier = passSkyPathNotifier();
  // Compared by pointer, not content. A view without a path of its own writes nothing here.
  if (const PublishedPassSkyPath own = path(); own && notifier.value() == own) notifier.setValue(nullptr);
}

void PassSkyPathView::setPasses(std::shared_ptr<const PassWindowSet> passes) { refresh_.updateItem(std::move(passes)); }

}  // namespace orvane::aerospace
