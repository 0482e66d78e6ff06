#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <nlohmann/json.hpp>
#include <optional>

class QSlider;
class QTimer;

namespace orvane::common::inline widgets {
class PlayPauseButton;
}  // namespace orvane::common::widgets

namespace orvane::weather {

class AuroraImageView;

// What the two full-screen frame players share: the frame large on black,
// zoomable (1× to 6×) and pannable, inside the safe area; the close control
// at the top left; the large play button (140 ms a frame, looping) and the
// frame slider at the bottom. The close control and a back request close the
// page with the shown frame's index. Subclasses put a frame's image on
// screen.
class FullScreenFramePage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPlaybackIntervalMs = 140;

  ~FullScreenFramePage() override;

  int index() const { return index_; }
  int frameCount() const { return count_; }
  bool playing() const { return playing_; }

  // The play button: starts or stops the animation.
  void toggle();
  // The slider: stops a running animation, then shows frame round(value).
  void scrubTo(double value);
  // Closes the page (its route) with index() as the result.
  void closeViewer();

  QWidget* closeButton() const { return closeButton_; }
  common::PlayPauseButton* playPauseButton() const { return playButton_; }
  QSlider* slider() const { return slider_; }
  AuroraImageView* imageView() const { return image_; }

 protected:
  // `count` frames (at least one); `startIndex` clamped into them; `nowIndex`
  // marks the slider's secondary track (none: no track).
  FullScreenFramePage(int count, int startIndex, std::optional<int> nowIndex, QWidget* parent);

  // Puts frame `index` on the image view.
  virtual void showImage(int index) = 0;
  // After a frame change, once the page is shown (texts of the frame).
  virtual void frameChanged() {}
  // Shows the start frame; subclasses call it at the end of their constructor.
  void showFirstFrame() { showFrame(index_); }
  // Places the page's overlays within `area` (the safe area).
  virtual void layoutExtras(const QRect& area) { (void)area; }

  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showFrame(int index);
  void advance();
  void layoutOverlays();
  void replacePlayButton();

  int count_;
  int index_ = 0;
  bool playing_ = false;
  QTimer* playTimer_ = nullptr;
  AuroraImageView* image_ = nullptr;
  QWidget* closeButton_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  common::PlayPauseButton* playButton_ = nullptr;
  QSlider* slider_ = nullptr;
};

// Pushes `page` on the navigator of `context` as an opaque full-screen page
// without a transition, a back request closing it through `close`, and
// completes with the result it closed with (null when it could not open).
QCoro::Task<nlohmann::json> pushFullScreenPage(QWidget* context, QWidget* page, std::string routeName,
                                               std::function<void()> close);

}  // namespace orvane::weather
