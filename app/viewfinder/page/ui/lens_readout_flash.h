#pragma once

#include <QWidget>

#include <array>
#include <chrono>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::viewfinder {

class GroundReadoutStrip;
class ViewfinderPage;

// The lens readout at the top centre of the fullscreen page, below the top
// bar: shown after a zoom change while the time does not play (the playback
// clock stands there then), fading in and out. It holds the page's flash
// timer, so that the flash ends 2 s after the last zoom change.
class LensReadoutFlash : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kFlash{2000};
  static constexpr std::chrono::milliseconds kFade{320};

  explicit LensReadoutFlash(ViewfinderPage& page);
  ~LensReadoutFlash() override;

  // Placed and refreshed from the page: present only while it is fullscreen.
  void follow();
  // (Re)starts the flash timer; the page's flag is cleared when it fires.
  void restartTimer();
  // 0 (hidden) to 1 (shown), as the fade stands.
  double shownOpacity() const { return fade_.value(); }
  // The readout shown, null while the page is not fullscreen.
  GroundReadoutStrip* readout() const { return readout_; }

 private:
  void rebuildReadout();
  void applyOpacity();

  ViewfinderPage& page_;
  GroundReadoutStrip* readout_ = nullptr;
  // What the shown readout was made from: the pose, lens and width.
  std::array<double, 5> shownValues_{};
  platform::ui::Animation fade_{platform::ui::Motion{kFade, platform::ui::curves::linear}};
  platform::ListenerHandle fadeListening_;
  platform::ListenerHandle timer_;
};

// Puts the flash over the page (once, by the page).
void installLensReadoutFlash(ViewfinderPage& page);
// The page's flash view, null before it is installed.
LensReadoutFlash* lensReadoutFlashOf(const ViewfinderPage& page);

// Shows the lens readout until 2 s after now (a zoom change in fullscreen).
void flashLensReadout(ViewfinderPage& page);

}  // namespace orvane::viewfinder
