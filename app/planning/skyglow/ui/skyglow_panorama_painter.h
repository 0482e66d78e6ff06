#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "planning/skyglow/core/skyglow_dome.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// What the panorama draws: the dome (none: the sky without glow), and the
// time and place of the Milky Way (none: no Milky Way).
struct SkyglowPanoramaInputs {
  std::shared_ptr<const SkyglowDome> dome{};
  std::optional<base::DateTime> time{};
  std::optional<double> latitude{};
  std::optional<double> longitude{};
};

// Whether new inputs repaint the strip: another dome object, or another time;
// the place alone does not.
bool skyglowPanoramaNeedsRepaint(const SkyglowPanoramaInputs& before, const SkyglowPanoramaInputs& after);

// The skyglow card's light-pollution panorama, 150 px high: the whole horizon
// from north round to north, up to 45 degrees, with the warm band of the
// local glow, the Milky Way at the time, the glow cells of the dome, the
// terrain silhouette, the baseline, the 15 and 30 degree lines and the
// cardinal points. The glow follows the app's sky brightness at paint time.
// Repaints when the Milky Way picture arrives.
class SkyglowPanoramaPainter : public QWidget {
 public:
  static constexpr int kHeight = 150;

  explicit SkyglowPanoramaPainter(SkyglowPanoramaInputs inputs, QWidget* parent = nullptr);

  void setInputs(SkyglowPanoramaInputs inputs);
  const SkyglowPanoramaInputs& inputs() const { return inputs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkyglowPanoramaInputs inputs_;
  platform::ListenerHandle pictureListener_;
};

}  // namespace orvane::planning
