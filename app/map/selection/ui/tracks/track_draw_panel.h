#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "map/selection/tracks/core/track_sketch.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::map {

// One button of the drawing panel: an icon over a label, filled in the
// accent when primary, red content when destructive, a spinner while busy.
struct DrawPanelButtonOptions {
  std::string icon;
  QString label;
  bool enabled = false;
  std::function<void()> onPressed{};
  bool primary = false;
  bool destructive = false;
  bool busy = false;
  std::string name{};  // the widget's object name
};

class DrawPanelButton : public QWidget {
 public:
  explicit DrawPanelButton(DrawPanelButtonOptions options, QWidget* parent = nullptr);
  const DrawPanelButtonOptions& options() const { return options_; }
  // Runs the action when enabled (what a tap does).
  void press();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DrawPanelButtonOptions options_;
};

// The buttons in rows: 6 columns from 560 units of width, else 3, 8 apart.
class DrawPanelButtonGrid : public QWidget {
 public:
  explicit DrawPanelButtonGrid(std::vector<DrawPanelButtonOptions> buttons, QWidget* parent = nullptr);
  const std::vector<DrawPanelButton*>& buttons() const { return buttons_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<DrawPanelButton*> buttons_;
};

// The small round target at the map centre where the next point goes.
class DrawCrosshair : public QWidget {
 public:
  explicit DrawCrosshair(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The bottom panel of a sketch: title and point count, a hint, and the add,
// move here, undo, delete, cancel and done buttons.
class TrackDrawPanel : public QWidget {
 public:
  TrackDrawPanel(const TrackSketch& sketch, QWidget* parent = nullptr);
  DrawPanelButtonGrid* grid() const { return grid_; }
  QLabel* hint() const { return hint_; }
  QLabel* count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void save(const TrackSketch& sketch);

  QLabel* count_ = nullptr;
  QLabel* hint_ = nullptr;
  DrawPanelButtonGrid* grid_ = nullptr;
};

// What the home page stacks over the whole map while a track is drawn: the
// crosshair at the centre and the panel at the foot (at most 640 wide).
// Empty, and passing every pointer event through, without a sketch.
class TrackDrawOverlay : public QWidget {
 public:
  explicit TrackDrawOverlay(QWidget* parent = nullptr);
  ~TrackDrawOverlay() override;
  TrackDrawPanel* panel() const { return panel_; }
  DrawCrosshair* crosshair() const { return crosshair_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void place();

  QPointer<DrawCrosshair> crosshair_;
  TrackDrawPanel* panel_ = nullptr;
  platform::ListenerHandle sketcherListener_;
  platform::ListenerHandle cameraListener_;
  bool targetKnown_ = false;
};

}  // namespace orvane::map
