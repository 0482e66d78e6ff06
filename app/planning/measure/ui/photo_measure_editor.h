#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_editor_state.h"
#include "planning/measure/ui/measure_line_panel.h"
#include "platform/core/value_notifier.h"

class QTouchEvent;

namespace orvane::platform::ui {
class Navigator;
}

namespace orvane::planning {

class MeasureCanvasHint;
class MeasureLinePanel;
class MeasureMagnifier;
class MeasurePhotoBadge;
class MeasurePhotoPlaceholder;

// An app-bar action of the photo editor; disabled without a callback.
struct EditorAction {
  std::string icon;
  QString label;
  std::function<void()> callback;
};

// What the page shows in the photo editor now and where it hears the changes.
struct PhotoEditorContent {
  QByteArray photoBytes;  // encoded
  std::vector<PhotoGuideOverlay> guides;
  std::vector<PhotoLineOverlay> lineOverlays;
  std::function<void(const std::string& id, double row)> onGuideMoved;  // empty for a page without guides
  std::function<void(const std::string& id, MeasureSegmentEnd end, ImageFraction point)> onEndMoved;
  std::function<void(const std::string& id)> onLineSelected;
  std::function<void(int width, int height)> onImageSize;
  std::shared_ptr<const PhotoEdgeMap> edgeMap;
  std::vector<EditorAction> actions;
  std::optional<QString> perspectiveNote;
  MeasureLineActions lineTools;
  std::function<QWidget*()> bottomTiles;  // builds the view above the line tools; empty for none
  QString hint;
  std::function<QCoro::Task<>(QWidget* context)> onSave;
};

using PhotoEditorContentBuilder = std::function<PhotoEditorContent(QWidget* context)>;

// The photo fitted into the width (and at most `maxHeight`), with the guides
// and lines drawn over it; a placeholder until the photo is decoded. The box is
// centred in the view and drawn through translate(offset), scale(scale).
class PhotoImageView : public QWidget {
 public:
  PhotoImageView(QByteArray bytes, std::function<void(int, int)> onImageSize, QWidget* parent = nullptr);

  void setOverlays(std::vector<PhotoGuideOverlay> guides, std::vector<PhotoLineOverlay> lines);
  void setTransform(double scale, QPointF offset);
  // The decoded photo's pixel size; none until decoded.
  std::optional<QSize> pixelSize() const { return pixelSize_; }
  // The fitted box (unscaled) for the view's size; none until decoded.
  std::optional<QSizeF> boxSize() const;
  MeasurePhotoPlaceholder* placeholder() const { return placeholder_; }
  const QImage& photo() const { return photo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void decode(QByteArray bytes);

  std::function<void(int, int)> onImageSize_;
  QImage photo_;
  std::optional<QSize> pixelSize_;
  std::vector<PhotoGuideOverlay> guides_;
  std::vector<PhotoLineOverlay> lines_;
  double scale_ = 1;
  QPointF offset_;
  MeasurePhotoPlaceholder* placeholder_;
};

// The full-screen photo editor: zoom, pan, line ends and the guide dragged with
// a magnifier beside the pointer, snapping to the photo's edges on release.
// It owns no measurement: every rebuild asks the page for its content and
// every change goes back through the content's callbacks; the page bumps
// `revision` after each change. Leaving saves first, once.
class PhotoEditorPage : public QWidget {
 public:
  PhotoEditorPage(QString title, platform::ValueNotifier<int>& revision, PhotoEditorContentBuilder builder,
                  QWidget* parent = nullptr);

  const PhotoEditorState& state() const { return state_; }
  PhotoImageView* photoView() const { return photo_; }
  QWidget* canvas() const { return canvas_; }
  MeasureLinePanel* linePanel() const { return panel_; }
  MeasurePhotoBadge* badge() const { return badge_; }
  MeasureCanvasHint* hint() const { return hint_; }
  MeasureMagnifier* magnifier() const { return magnifier_; }
  // The reset zoom button, null while the photo is not zoomed.
  QWidget* resetZoomButton() const { return resetZoom_; }
  const std::vector<QWidget*>& actionButtons() const { return actionButtons_; }

  // The gestures of the canvas, in canvas coordinates; pointer and mouse
  // events arrive here too.
  void tapUp(QPointF pointer);
  void scaleStart(QPointF focal, int pointers);
  void scaleUpdate(QPointF focal, int pointers, double gestureScale);
  void scaleEnd();
  void resetZoom();

  // The pop guard: saves once, then closes the route if it is still shown.
  QCoro::Task<bool> attemptClose();
  bool isClosing() const { return closing_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void rebuildAppBar();
  void layoutCanvas();
  void syncState();
  PhotoEditorTargets targets() const;
  void touch(QTouchEvent* event);

  QString title_;
  platform::ValueNotifier<int>& revision_;
  PhotoEditorContentBuilder builder_;
  PhotoEditorContent content_;
  platform::ListenerHandle revisionListener_;
  PhotoEditorState state_;
  bool closing_ = false;

  QWidget* appBar_ = nullptr;
  QWidget* canvas_ = nullptr;
  PhotoImageView* photo_ = nullptr;
  MeasurePhotoBadge* badge_ = nullptr;
  MeasureCanvasHint* hint_ = nullptr;
  MeasureMagnifier* magnifier_ = nullptr;
  MeasureLinePanel* panel_ = nullptr;
  QWidget* resetZoom_ = nullptr;
  std::vector<QWidget*> actionButtons_;

  // Mouse and touch: a press becomes a drag once it moves past the slop, else a tap.
  std::optional<QPointF> pressedAt_;
  bool mouseGesture_ = false;
  // Touch: the same, with the spread of two or more fingers as the zoom.
  bool touchGesture_ = false;
  std::optional<double> touchSpread_;
};

// Opens the editor as a full-screen route over `navigator` and completes when
// it has closed (after the page saved).
QCoro::Task<> openPhotoEditor(platform::ui::Navigator* navigator, QString title,
                              platform::ValueNotifier<int>& revision, PhotoEditorContentBuilder builder);

}  // namespace orvane::planning
