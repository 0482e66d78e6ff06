#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/terrain/core/three_d_tiles_surface_report.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/overlay_host.h"
#include "user_data/threed_tiles/three_d_tiles_view.h"

namespace orvane::user_data {

// Where the probe's hidden camera goes: degrees, and the eye in metres above
// mean sea level.
struct SurfaceProbeRequest {
  double latitude = 0;
  double longitude = 0;
  double eyeHeight = 0;

  bool operator==(const SurfaceProbeRequest&) const = default;
};

// The hidden 3D tiles view of the probe: a 240 x 160 view clipped to one
// pixel in the overlay's top-left corner, ignoring pointer input, that
// follows the request (a new request moves its camera, the page loads once).
// Empty while there is no request or no 3D-tiles provider.
class SurfaceProbeView : public QWidget {
 public:
  SurfaceProbeView(platform::ValueNotifier<std::optional<SurfaceProbeRequest>>& request,
                   std::function<void(common::ThreeDTilesSurfaceReport)> onSurface,
                   std::function<void(std::string)> onError, QWidget* parent = nullptr);

  ThreeDTilesView* tilesView() const { return view_; }

 private:
  void follow();

  platform::ValueNotifier<std::optional<SurfaceProbeRequest>>& request_;
  std::function<void(common::ThreeDTilesSurfaceReport)> onSurface_;
  std::function<void(std::string)> onError_;
  QPointer<ThreeDTilesView> view_;
  platform::ListenerHandle listener_;
};

// Finds what the 3D tiles hold at a point by running one hidden 3D tiles view
// in the window's overlay: probes run one after another; the view stays 30 s
// after the last one so that the next probe reuses the loaded page. One for
// the process, used on the UI loop.
class ThreeDTilesSurfaceProbe {
 public:
  static ThreeDTilesSurfaceProbe& instance();

  // Moves the hidden view to the request and waits for the page's surface
  // report with at least one pin surface, at most the time limit (25 s), after
  // which the best report so far (possibly none) is the answer. None when the
  // overlay has gone, on an error of the page or any failure.
  QCoro::Task<std::optional<common::ThreeDTilesSurfaceReport>> probe(platform::ui::OverlayHost* overlay,
                                                                     SurfaceProbeRequest request);

  // The overlay entry of the hidden view; unmounted when there is none.
  platform::ui::OverlayEntry entry() const { return entry_; }
  // Tests: shorter waits than 25 s and 30 s.
  void setTimingForTesting(std::chrono::milliseconds limit, std::chrono::milliseconds cleanUp);
  // Tests: forgets the view, the queue and the running probe.
  void resetForTesting();

 private:
  ThreeDTilesSurfaceProbe();
  QCoro::Task<std::optional<common::ThreeDTilesSurfaceReport>> run(platform::ui::OverlayHost* overlay,
                                                                   SurfaceProbeRequest request);
  void onSurface(const common::ThreeDTilesSurfaceReport& report);
  void onError();
  void removeEntry();

  platform::ui::OverlayEntry entry_;
  QPointer<platform::ui::OverlayHost> overlay_;
  platform::ValueNotifier<std::optional<SurfaceProbeRequest>> request_;
  QTimer cleanUp_;
  bool busy_ = false;
  std::deque<platform::Completer<void>> queue_;
  std::optional<platform::Completer<std::optional<common::ThreeDTilesSurfaceReport>>> completer_;
  std::optional<SurfaceProbeRequest> running_;
  std::optional<common::ThreeDTilesSurfaceReport> best_;
  std::chrono::milliseconds limit_{25000};
};

// The surfaces the 3D tiles show at a point, from the cache of earlier
// successful probes, else by probing (terrain elevation + 30 m as the eye)
// through the root overlay of `context`. Callers asking for the same point
// (latitude and longitude to six decimals) share one probe. Unless `force`
// is set, a point whose last probe failed less than 15 minutes ago answers
// none at once. None without an overlay or a 3D-tiles provider; a report
// without pin surfaces counts as a failure for the cool-down.
QCoro::Task<std::optional<common::ThreeDTilesSurfaceReport>> probeThreeDTilesSurface(const QWidget* context,
                                                                                      double terrainElevation,
                                                                                      double latitude, double longitude,
                                                                                      bool force = true);

// The cached successful report for the point, or none.
std::optional<common::ThreeDTilesSurfaceReport> cachedGroundProbe(double latitude, double longitude);

// Tests: the clock of the cool-down, and forgetting the cached results.
void setGroundProbeClockForTesting(std::function<std::chrono::steady_clock::time_point()> clock);
void clearGroundProbeCacheForTesting();

}  // namespace orvane::user_data
