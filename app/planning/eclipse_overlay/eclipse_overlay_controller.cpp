/*
 * Turns changes of the eclipse inputs into shapes on the home map. Selection and switch changes
 * lead to refreshEclipseOverlay, which picks a file name and then clears, keeps or loads. A load
 * takes bytes from the file store, parses them in a background job, falls back to computed lunar
 * curves and publishes the result to the map items. Each load raises generation_ and drops its
 * result if the number has changed after a wait. startEclipseOverlay attaches the listeners and
 * restores the last file, so inputs have no effect before it.
 */
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"

#include <QWidget>

#include <chrono>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/eclipse_overlay/core/lunar_contact_curves.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "planning/eclipse_overlay/eclipse_kml_reader.h"
#include "map/regions/xml_document_reader.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

// Kept outside the controller, so that eclipseOverlayActive can answer without creating one.
bool overlayActive = false;

EclipseOverlayMessageContexts& messageContexts() {
  static EclipseOverlayMessageContexts contexts;
  return contexts;
}

// The shapes of a file's bytes. A ZIP archive (KMZ) is not read, and a file
// that is no well-formed XML gives no shapes: either way the caller falls
// back to the computed curves where it can.
EclipseOverlayShapes shapesOfBytes(const std::string& fileName, const std::string& bytes) {
  // Tested before parsing, so that an archive is not logged as malformed XML.
  if (bytes.starts_with("PK")) return {};
  try {
    return parseEclipseKml(fileName, bytes);
  } catch (const map::XmlDocumentError& error) {
    platform::logLine(std::string("[eclipse] ") + error.what());
    return {};
  }
}

}  // namespace

bool eclipseOverlayActive() { return overlayActive; }

void setEclipseOverlayMessageContexts(EclipseOverlayMessageContexts contexts) {
  messageContexts() = std::move(contexts);
}

void showEclipseOverlayMessage(bool shown) {
  const EclipseOverlayMessageContexts& contexts = messageContexts();
  // Either provider may be unset, and calling an empty std::function would throw. The root context
  // is asked only when the first gives no widget.
  QWidget* context = contexts.homeScreenContextProvider ? contexts.homeScreenContextProvider() : nullptr;
  if (!context && contexts.rootContext) context = contexts.rootContext();
  if (!context || !context->isVisible()) return;
  const std::string text =
      common::appMessagesOf(context)->message(shown ? "ekml_overlay_shown" : "ekml_overlay_unavailable");
  common::showSnackMessage(context, QString::fromStdString(text), std::nullopt, std::chrono::seconds(2));
}

// The file store and the inputs are function statics completed before the controller, so they are
// destroyed after it, as its references need.
EclipseOverlayController& EclipseOverlayController::instance() {
  static EclipseOverlayController controller(map::homeMapItems(), EclipseFileStore::instance(),
                                             EclipseOverlayInputs::instance(), &showEclipseOverlayMessage);
  return controller;
}

// Keeps references, so items, files and inputs must outlive the controller. The presenter may be
// empty: it is tested before each call.
EclipseOverlayController::EclipseOverlayController(map::HomeMapItems& items, EclipseFileStore& files,
                                                   EclipseOverlayInputs& inputs, MessagePresenter presenter)
    : items_(items), files_(files), inputs_(inputs), presenter_(std::move(presenter)) {}

void EclipseOverlayController::startEclipseOverlay() {
  if (started_) return;
  started_ = true;
  overlayActive = true;
  // The callbacks capture this; their handles sit in listeners_, and clearing that ends the
  // following.
  listeners_.push_back(inputs_.selectedEclipse.addListener([this] { onSelectedEclipseChanged(); }));
  listeners_.push_back(inputs_.eclipsePathLayerEnabled.addListener([this] { refreshEclipseOverlay(); }));
  listeners_.push_back(inputs_.ephemerisEclipseSectionOpen.addListener([this] { refreshEclipseOverlay(); }));
  listeners_.push_back(inputs_.eclipsePrefetchRange.addListener([this] { onEclipsePrefetchRangeChanged(); }));
  platform::runDetached(loadLastEclipseFile());
  // Called directly to take in a selection and a year range that were set before the start.
  onSelectedEclipseChanged();
  onEclipsePrefetchRangeChanged();
}

void EclipseOverlayController::resetForTesting() {
  // Goes first, so that no input change can start a new load during the reset.
  listeners_.clear();
  started_ = false;
  overlayActive = false;
  // Loads still running see a newer generation and drop their result.
  ++generation_;
  clearOverlay(false);
  lastFile_.reset();
  preferenceLoaded_ = false;
  lastPrefetchRange_.reset();
}

QCoro::Task<> EclipseOverlayController::loadLastEclipseFile() {
  // A selection made earlier has set preferenceLoaded_, so the older stored name cannot replace
  // it.
  if (!preferenceLoaded_ && !lastFile_) {
    lastFile_ = platform::Preferences::instance().getString(kLastFilePreference);
  }
  preferenceLoaded_ = true;
  refreshEclipseOverlay();
  co_return;
}

void EclipseOverlayController::onSelectedEclipseChanged() {
  const std::optional<EclipseEntry>& selection = inputs_.selectedEclipse.value();
  // A cleared selection leaves lastFile_ and the preference alone, so the last eclipse can still
  // show while a switch is on.
  if (!selection) {
    refreshEclipseOverlay();
    return;
  }
  // May be none for an eclipse without a file name; the preference is then removed, and the
  // refresh clears the overlay with the "unavailable" message.
  lastFile_ = eclipseKmlFileName(*selection);
  preferenceLoaded_ = true;
  if (lastFile_) {
    platform::Preferences::instance().setString(kLastFilePreference, *lastFile_);
  } else {
    platform::Preferences::instance().remove(kLastFilePreference);
  }
  refreshEclipseOverlay(true);
}

// A selection decides alone, whatever the two switches say. Without one, lastFile_ counts only
// while a switch is on: with "ple_2023_10_28.kml" remembered and both switches off, the file is
// none and the overlay is cleared.
void EclipseOverlayController::refreshEclipseOverlay(bool notify) {
  const bool show = inputs_.eclipsePathLayerEnabled.value() || inputs_.ephemerisEclipseSectionOpen.value();
  const std::optional<EclipseEntry>& selection = inputs_.selectedEclipse.value();
  const std::optional<std::string> file =
      selection ? eclipseKmlFileName(*selection) : (show ? lastFile_ : std::nullopt);
  if (!file) {
    // Makes a load that is still running drop its result instead of drawing over the cleared map.
    ++generation_;
    clearOverlay(notify);
    return;
  }
  // Already drawn, so nothing is loaded again and only the message is repeated.
  if (file == shownFile_) {
    if (notify && presenter_) presenter_(true);
    return;
  }
  platform::runDetached(applyEclipseOverlay(*file, notify));
}

void EclipseOverlayController::clearOverlay(bool notify) {
  // Must be forgotten along with the shapes, or choosing the same file again would pass for
  // already shown and draw nothing.
  shownFile_.reset();
  items_.removeOverlayShapes(kOwner);
  if (notify && presenter_) presenter_(false);
}

QCoro::Task<std::optional<EclipseOverlayShapes>> EclipseOverlayController::lunarShapes(std::string fileName) const {
  // Made before it is awaited: GCC 12 destroys a lambda temporary of a co_await twice.
  auto computing = platform::runInBackground([fileName] { return lunarEclipseShapesForFile(fileName); });
  co_return co_await std::move(computing);
}

QCoro::Task<> EclipseOverlayController::applyEclipseOverlay(std::string fileName, bool notify) {
  // This load's own number; it is compared again after the waits, before anything is published.
  const int generation = ++generation_;
  std::optional<std::string> bytes;
  // For a year out of range the store is not asked, and bytes stays none, which leads to the lunar
  // curves.
  if (eclipseFileYearInRange(fileName)) bytes = co_await files_.fetchEclipseFile(fileName);
  if (generation_ != generation) co_return;

  EclipseOverlayShapes shapes;
  if (!bytes) {
    shapes = (co_await lunarShapes(fileName)).value_or(EclipseOverlayShapes{});
  } else {
    auto reading = platform::runInBackground(
        [fileName, bytes = std::move(*bytes)] { return shapesOfBytes(fileName, bytes); });
    shapes = co_await std::move(reading);
    if (generation_ != generation) co_return;
    // A lunar file without geometry still has its computed curves.
    if (shapes.empty()) shapes = (co_await lunarShapes(fileName)).value_or(EclipseOverlayShapes{});
  }
  if (generation_ != generation) co_return;

  // Reached, for example, by a solar name without a usable file, since the lunar computation gives
  // none for it.
  if (shapes.empty()) {
    clearOverlay(notify);
    co_return;
  }
  // Set only together with the shapes, so during a load it still names what the map shows.
  shownFile_ = fileName;
  items_.setOverlayShapes(kOwner, std::move(shapes.polylines), std::move(shapes.polygons));
  if (notify && presenter_) presenter_(true);
}

void EclipseOverlayController::onEclipsePrefetchRangeChanged() {
  const std::optional<EclipsePrefetchRange>& range = inputs_.eclipsePrefetchRange.value();
  // An unchanged range starts no second prefetch. A range that is cleared and then set to the same
  // years is also skipped, because lastPrefetchRange_ is kept.
  if (!range || range == lastPrefetchRange_) return;
  lastPrefetchRange_ = range;
  const std::int64_t from = base::ZonedDateTime::utc(range->firstYear, 1, 1).millisecondsSinceEpoch();
  const std::int64_t to = base::ZonedDateTime::utc(range->lastYear, 12, 31).millisecondsSinceEpoch();
  // The values are passed as parameters because a coroutine keeps those in its frame; captures
  // would live in the temporary lambda, which is gone once this statement ends.
  platform::runDetached([](EclipseFileStore& files, std::int64_t from, std::int64_t to) -> QCoro::Task<> {
    try {
      co_await files.prefetchEclipseFiles(from, to);
    } catch (const std::exception& error) {
      // The prefetch is a convenience: a failure only means fewer files offline.
      platform::logLine(std::string("[eclipse] prefetch failed: ") + error.what());
    }
  }(files_, from, to));
}

}  // namespace orvane::planning
