#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "planning/skyglow/core/skyglow_dome.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// What the panorama strip draws: the dome (none: the sky without glow), and
// the time and place of the Milky Way band (none: no band).
struct SkyglowStripInputs {
  std::shared_ptr<const SkyglowDome> dome{};
  std::optional<base::DateTime> time{};
  std::optional<double> latitude{};
  std::optional<double> longitude{};
};

// Whether new inputs repaint the strip: another dome object, or another time;
// the place alone does not.
bool skyglowStripNeedsRepaint(const SkyglowStripInputs& before, const SkyglowStripInputs& after);

// The skyglow card's panorama strip, 150 px high: the whole horizon from
// north round to north, up to 45 degrees, with the glow of the dome, the
// Milky Way band, the terrain silhouette, the 15 and 30 degree lines and the
// compass letters. Repaints when the Milky Way picture arrives.
class SkyglowStripPainter : public QWidget {
 public:
  static constexpr int kHeight = 150;

  explicit SkyglowStripPainter(SkyglowStripInputs inputs, QWidget* parent = nullptr);

  void setInputs(SkyglowStripInputs inputs);
  const SkyglowStripInputs& inputs() const { return inputs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SkyglowStripInputs inputs_;
  platform::ListenerHandle pictureListener_;
};

}  // namespace orvane::planning
