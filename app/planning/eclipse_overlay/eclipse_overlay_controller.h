#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_overlay/core/eclipse_overlay_shapes.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {
class HomeMapItems;
}

namespace orvane::planning {

class EclipseFileStore;

// Draws the path of one solar or lunar eclipse on the home map, under the
// overlay owner "eclipse_kml": the shapes of the eclipse's path file, or for a
// lunar eclipse without a usable file its computed contact curves. It follows
// the catalogue's selection, the ephemeris page's eclipse-path switch and
// eclipse section, remembers the last selected eclipse across runs
// ("PREF_LAST_ECLIPSE_KML") and prefetches the files of the catalogue's year
// range. Reading and computing run in background jobs; a generation counter
// drops results that a newer decision has overtaken. Lives for the process,
// on the UI loop.
class EclipseOverlayController {
 public:
  static constexpr const char* kOwner = "eclipse_kml";
  static constexpr const char* kLastFilePreference = "PREF_LAST_ECLIPSE_KML";

  // Shows "Eclipse path overlay shown on map" (true) or "KML overlay not
  // available for this eclipse" (false) to the user.
  using MessagePresenter = std::function<void(bool shown)>;

  // The process's controller (created on first use) on the process's map
  // items, file store and inputs, showing its messages as snack messages.
  static EclipseOverlayController& instance();
  EclipseOverlayController(map::HomeMapItems& items, EclipseFileStore& files, EclipseOverlayInputs& inputs,
                           MessagePresenter presenter);
  EclipseOverlayController(const EclipseOverlayController&) = delete;
  EclipseOverlayController& operator=(const EclipseOverlayController&) = delete;

  // Marks the overlay active, follows the inputs and restores the last
  // eclipse; the first call only.
  void startEclipseOverlay();
  // Stops following the inputs, clears the overlay and forgets the last
  // eclipse, as in a new process, so that the next start restores it again.
  void resetForTesting();
  // Takes the last eclipse's file name from its preference (unless a
  // selection came first), then refreshes without a message.
  QCoro::Task<> loadLastEclipseFile();
  // Follows a new selection: remembers its file name and refreshes with a message.
  void onSelectedEclipseChanged();
  // Shows, keeps or clears the overlay for the current inputs.
  void refreshEclipseOverlay(bool notify = false);
  // Loads, reads and publishes the file's shapes (or the lunar curves).
  QCoro::Task<> applyEclipseOverlay(std::string fileName, bool notify);
  // Prefetches the files of a new year range of the catalogue.
  void onEclipsePrefetchRangeChanged();

  int generation() const { return generation_; }
  const std::optional<std::string>& shownFile() const { return shownFile_; }
  const std::optional<std::string>& lastFile() const { return lastFile_; }

 private:
  QCoro::Task<std::optional<EclipseOverlayShapes>> lunarShapes(std::string fileName) const;
  void clearOverlay(bool notify);

  map::HomeMapItems& items_;
  EclipseFileStore& files_;
  EclipseOverlayInputs& inputs_;
  MessagePresenter presenter_;
  bool started_ = false;
  int generation_ = 0;
  std::optional<std::string> shownFile_;
  std::optional<std::string> lastFile_;
  bool preferenceLoaded_ = false;
  std::optional<EclipsePrefetchRange> lastPrefetchRange_;
  std::vector<platform::ListenerHandle> listeners_;
};

// The view over which the eclipse overlay's messages show: the home screen
// when it has registered one, else the main window. Filled at start-up.
struct EclipseOverlayMessageContexts {
  std::function<QWidget*()> homeScreenContextProvider{};
  std::function<QWidget*()> rootContext{};
};
void setEclipseOverlayMessageContexts(EclipseOverlayMessageContexts contexts);

// Shows the overlay's message (2 s) over the home screen, else the main
// window; nothing when neither is shown.
void showEclipseOverlayMessage(bool shown);

}  // namespace orvane::planning
