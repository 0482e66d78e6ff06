#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/sun_imagery/live_sun_page_state.h"
#include "weather/sun_imagery/sun_frame_image.h"

namespace orvane::weather {

// Fixed colours of the two kinds of region.
inline constexpr QRgb kSunspotRegionColour = 0xFFFFC83D;
inline constexpr QRgb kHalphaRegionColour = 0xFF5BC8FF;

// The time of a Sun frame in local time: the month and day, two blanks and
// the clock time, in the formats of `view`'s messages and the user's clock.
std::string sunFrameTimeLabel(const QObject* view, const base::DateTime& time);

// One Sun picture covering the view (scaled to fill, cropped, centred). A
// past frame keeps the previously shown picture until its own is ready and
// fails to a black box with a broken-image icon; a live picture shows a
// turning indicator until its first decode and fails to SunImageErrorPanel.
// Pictures decoded recently are shown at once from memory.
class SunFrameImageView : public QWidget {
 public:
  enum class Kind { past, live };
  enum class Status { loading, shown, failed };

  SunFrameImageView(SunFrameImage image, Kind kind, QWidget* parent = nullptr);

  Status status() const { return status_; }
  const SunFrameImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> load();
  void fail(std::exception_ptr error);

  SunFrameImage image_;
  Kind kind_;
  Status status_ = Status::loading;
  QImage picture_;
  QWidget* stand_in_ = nullptr;  // the live picture's indicator or error panel
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A pill that shows and flips one kind of region: a ringed dot, filled
// while on, and the label.
class SunRegionSwitch : public QWidget {
 public:
  SunRegionSwitch(const QString& label, QColor colour, bool on, std::function<void()> onToggle,
                  QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  QColor colour_;
  bool on_;
  std::function<void()> onToggle_;
};

// The Sun page's picture area for the state's selected channel: the moment
// frame, else the shown time-lapse frame, else the live image, with the
// region markers, the loading veils, the close button, the information bar
// and the region switches. Built anew on every state change.
QWidget* buildSunImageViewer(LiveSunPageState& state, const SunImageryChannel& channel, QWidget* parent = nullptr);

}  // namespace orvane::weather
