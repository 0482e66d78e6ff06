#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "camera/remote/core/dock_panels.h"
#include "camera/remote/ui/exposure_section.h"

namespace orvane::camera {

class CameraConnectionManager;

// Everything the dock shows, given by the page on every rebuild.
struct CameraControlDockFields {
  DockPanels panels;
  ExposureSectionReading exposure;
  ExposureSectionActions exposureActions;
  // Sets the three panel flags at once; {} closes every panel.
  std::function<void(DockPanels)> setPanels;
  // Tears the camera session down (the settings panel's button).
  std::function<void()> disconnect;
  // Builds the interval panel when it is open; none leaves its place empty.
  std::function<QWidget*(QWidget* parent)> intervalPanel;
  // While an interval run is active: builds its status line above the bar.
  std::function<QWidget*(QWidget* parent)> intervalStatusLine;
  bool intervalRunActive = false;
};

// The column at the bottom of the camera page's live view: one panel at a
// time (the interval, video, focus, camera or settings panel when open, else
// the exposure section), the interval status line while a run is active,
// and the page's control bar, on a gradient from clear to dark. It keeps no
// state of its own: a panel that follows the camera itself stays while it is
// the one shown; the exposure section is built again when what it shows
// changed.
class CameraControlDock final : public QWidget {
 public:
  // `controlBar` is the page's bar, kept across rebuilds.
  CameraControlDock(CameraConnectionManager& manager, QWidget* controlBar, QWidget* parent = nullptr);

  void setFields(CameraControlDockFields fields);

  // The panel shown, and which one it is; none before the first fields.
  QWidget* panel() const { return panel_; }
  std::optional<DockPanelShown> shownPanel() const { return shownKind_; }

  // The exposure-mode wheel of the current camera: none without a connected
  // camera that can set its mode.
  static std::optional<ExposureModeWheel> exposureModeWheelOf(const CameraConnectionManager& manager);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildPanel(DockPanelShown kind);
  void replace(QPointer<QWidget>& slot, QWidget* with, int index);

  CameraConnectionManager& manager_;
  CameraControlDockFields fields_;
  std::optional<DockPanelShown> shownKind_;
  std::optional<ExposureSectionReading> shownExposure_;
  QPointer<QWidget> panel_;
  QPointer<QWidget> statusLine_;
};

}  // namespace orvane::camera
