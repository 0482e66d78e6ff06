#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/selection_sheet_request.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QScrollArea;

namespace orvane::map {

// The view at the foot of the home map that shows the sheet of the current
// selection. It watches the selection notifiers and the pins, builds the
// sheet that SelectionSheetRegistry holds for the selection's kind (a new one
// whenever the sheet key changes), sizes it (at most 60 % of the window high
// and the sheet content width, at most 640, wide), lets the user drag it
// down or pull its content down to dismiss it, and reports its extent to the
// home map controller so that map focusing keeps clear of it. The host sits
// inside the area its owner gives with place(); without a sheet it is hidden.

class SelectionSheetHost : public QWidget {
 public:
  static constexpr int kMaxWidth = 640;
  static constexpr double kMaxHeightFraction = 0.6;
  static constexpr int kInset = 8;
  static constexpr int kHandleWidth = 40;
  static constexpr int kHandleHeight = 4;
  static constexpr int kHandleGap = 9;
  static constexpr double kDismissOffset = 56;
  static constexpr double kDismissSpeed = 700;  // pixels per second
  static constexpr double kDismissPull = 48;

  explicit SelectionSheetHost(QWidget* parent = nullptr);
  ~SelectionSheetHost() override;

  // The area of the parent the sheet stands in, its foot `bottomInset` above
  // the area's bottom edge.
  void place(const QRect& area, int bottomInset = 0);

  // The kind word the shown sheet was built for ("none" without a sheet).
  const std::string& kindWord() const { return kindWord_; }
  // The shown sheet's key and view, none / nullptr without one.
  const std::optional<std::string>& sheetKey() const { return sheetKey_; }
  QWidget* sheet() const { return sheet_; }
  double dragOffset() const { return dragOffset_; }
  double pullCount() const { return pullCount_; }

  // Closes the sheet and the selection; with the name of a marker that was
  // just saved, first announces it (and that the "My markers" layer is off,
  // with a button that shows it, when it is).
  void dismissSelectionSheet(std::optional<std::string> savedMarkerName = std::nullopt);

  // Builds the sheet for the current selection now (the host coalesces the
  // notifier changes of one operation into one rebuild on the microtask queue).
  void rebuildNow();

  // The drag of the sheet: a press at `y` (host coordinates), moves, and the
  // release with its speed (pixels per second, downward positive); a
  // cancelled drag returns the offset to 0.
  void beginSheetDrag(double y);
  void updateSheetDrag(double y);
  void endSheetDrag(double releaseSpeed);
  void cancelSheetDrag();
  // Over-scroll of the content past its top while scrolling (pixels), a
  // forward scroll, and the end of a scroll.
  void addPull(double pixels);
  void scrollForward();
  void endScroll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void subscribe();
  void unsubscribe();
  void onSelectionChanged();
  void onPinChanged();
  void scheduleRebuild(bool fresh);
  void rebuild(bool fresh);
  void removeSheet();
  void layOut();
  int sheetHeightFor(int width) const;
  void reportExtent();
  SelectionSheetContext makeContext(const SelectionSheetRequest& request);

  QRect area_;
  int bottomInset_ = 0;
  std::string kindWord_ = "none";
  std::optional<std::string> sheetKey_;
  std::optional<SelectionSheetRequest> request_;
  QPointer<QWidget> sheet_;
  QScrollArea* scroll_ = nullptr;
  double dragOffset_ = 0;
  double pullCount_ = 0;
  bool scrolling_ = false;
  std::optional<double> dragStartY_;
  double dragStartOffset_ = 0;
  QElapsedTimer dragClock_;
  double lastDragY_ = 0;
  qint64 lastDragMs_ = 0;
  double dragSpeed_ = 0;
  bool placingPin_ = false;
  bool rebuildPending_ = false;
  bool freshPending_ = false;
  QTimer scrollEndTimer_;
  // The sheet entering after a change of kind: 0 below the foot, 1 in place.
  std::unique_ptr<platform::ui::Animation> enter_;
  platform::ListenerHandle enterListener_;
  // The picture of the sheet that is leaving, sliding down over the map.
  QPointer<QWidget> leaving_;
  std::unique_ptr<platform::ui::Animation> leave_;
  std::vector<platform::ListenerHandle> leaveListeners_;
  void startLeaving();
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  std::optional<std::string> missingKindLogged_;
  double reportedHeight_ = -1;
  double reportedLeft_ = -1;
  double reportedRight_ = -1;
};

}  // namespace orvane::map
