#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

namespace orvane::platform::ui {
class Animation;
class GestureTracker;
}  // namespace orvane::platform::ui

namespace orvane::viewfinder {

// An open floating sheet: its layer in the root overlay and whether it has
// been closed.
struct FloatingSheetHandle {
  platform::ui::OverlayEntry entry;
  bool closed = false;
};

// Takes the sheet out of its overlay at once, without animation; a closed
// handle is left alone.
void closeFloatingSheet(FloatingSheetHandle& handle);

// A panel that floats over the page from the bottom edge: at most 640 pixels
// wide, rounded top corners (28) over the palette's surface with a soft
// shadow, a drag handle strip above the content. It slides up when shown; a
// drag on the strip or the content moves it with the finger, and the release
// either snaps it back open or slides it away and then calls `onDismissed`.
class FloatingSheet : public QWidget {
 public:
  static constexpr int kMaxWidth = 640;
  static constexpr int kCornerRadius = 28;
  // Room above the panel for its shadow, pixels.
  static constexpr int kShadowRoom = 8;

  // Takes `content` over. The animations run on the clock current now.
  FloatingSheet(QWidget* content, std::function<void()> onDismissed, QWidget* parent = nullptr);
  ~FloatingSheet() override;

  QWidget* content() const { return content_; }
  QWidget* panel() const { return panel_; }
  QWidget* handleStrip() const { return handleStrip_; }
  // The open share, 0 hidden .. 1 open.
  double openValue() const;
  // The panel's height, pixels.
  int panelHeight() const;

  // The finger moved `downwardPixels` (negative: up).
  void dragBy(double downwardPixels);
  // The finger lifted with the downward speed, pixels per second.
  void release(double downwardSpeed);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int panelHeightFor(int width) const;
  void placePanel();

  QWidget* panel_ = nullptr;
  QWidget* handleStrip_ = nullptr;
  QPointer<QWidget> content_;
  std::function<void()> onDismissed_;
  std::unique_ptr<platform::ui::Animation> controller_;
  platform::ListenerHandle valueListening_;
  platform::ListenerHandle statusListening_;
  bool dismissing_ = false;
};

}  // namespace orvane::viewfinder
