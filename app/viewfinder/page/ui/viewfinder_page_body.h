#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "viewfinder/page/core/viewfinder_body_layout.h"

namespace orvane::viewfinder {

// What the mini map is given.
struct MiniMapParams {
  bool expanded = false;
  double height = 254;
  double groundScale = 1;
};

// The layers the viewfinder page builds; the body places them. Each builder
// makes a new view under `parent`; an empty builder leaves its layer out.
struct ViewfinderPageBodyLayers {
  std::function<QWidget*(QWidget* parent)> scene{};
  std::function<QWidget*(QWidget* parent)> listOverlay{};
  std::function<QWidget*(QWidget* parent)> modeBar{};  // with the mode set {vr}
  // The information panel's content, turned by `quarterTurns`; with
  // `orientationOption` off it leaves its own orientation handling out.
  std::function<QWidget*(QWidget* parent, int quarterTurns, bool orientationOption)> informationPanel{};
  std::function<QWidget*(QWidget* parent, bool shellOverlayOff)> informationOverlay{};
  std::function<QWidget*(QWidget* parent, const MiniMapParams& params)> miniMap{};
  std::function<QWidget*(QWidget* parent, double focalLength35)> bottomPanel{};
};

// The page values the body reads (the page owns them).
struct ViewfinderPageBodyState {
  ViewfinderViewSettings view{};
  ViewfinderImageSource imageSource = ViewfinderImageSource::scene;
  double frameScaleFactor = 1;
  ViewfinderBodySwitches switches{};
  bool shellOverlayOff = true;
  int quarterTurns = 0;
  BodyRect keepClear{};
  std::optional<BodyRect> cameraFrame{};  // from the safe-area top
  bool miniMapExpanded = false;
  std::optional<double> miniMapStoredHeight{};
  double miniMapZoom = 0;
  std::optional<double> cameraLatitude{};  // the shared camera location's
  std::optional<double> bottomPanelStoredHeight{};
  double frameWidthMm = 36;
  QMargins safeArea{};
  bool active = true;  // while off the body takes no input
  QString backTooltip{};         // flag E off
  QString backTooltipAlternate{};  // flag E on
  std::function<void()> onBack{};
  std::function<void()> onPanelDragStart{};
  std::function<void(double dy)> onPanelDragUpdate{};
  std::function<void()> onPanelDragEnd{};
};

// The viewfinder page's body: the scene with the page's layers over it, in
// the order and under the switches of viewfinderBodyLayers, the information
// panel where informationPanelPlacement puts it and the bottom panel in its
// frame with a drag handle. Each rebuild writes the render scale into the
// view settings and publishes the aim record. Clipped at its edges.
class ViewfinderPageBody : public QWidget {
 public:
  ViewfinderPageBody(ViewfinderPageBodyLayers layers, ViewfinderPageBodyState state, QWidget* parent = nullptr);

  const ViewfinderPageBodyState& state() const { return state_; }
  // Takes new page values and rebuilds.
  void setState(ViewfinderPageBodyState state);
  const ViewfinderBodyLayers& shownLayers() const { return shown_; }
  // The bottom panel's frame (its drag strip reports to the page); null while hidden.
  QWidget* bottomPanel() const { return bottomPanel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void place();

  ViewfinderPageBodyLayers layers_;
  ViewfinderPageBodyState state_;
  ViewfinderBodyLayers shown_{};
  QWidget* scene_ = nullptr;
  QWidget* listOverlay_ = nullptr;
  QWidget* modeBar_ = nullptr;
  QWidget* backButton_ = nullptr;
  QWidget* informationPanel_ = nullptr;
  QWidget* informationOverlay_ = nullptr;
  QWidget* miniMap_ = nullptr;
  QWidget* bottomPanel_ = nullptr;
};

}  // namespace orvane::viewfinder
