#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

#include "common/geo/panorama_canvas_projection.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/page/core/panorama_toolbar_entries.h"

class QToolButton;

namespace orvane::viewfinder {

class ViewfinderPage;

// The canvas projections the panel offers, in its order.
const std::array<common::PanoramaCanvasProjection, 12>& panoramaPanelProjections();

// The panorama tool's toolbar for the host's header: the title, then the
// buttons of panoramaToolbarEntries. Rebuilt on changes of the settings and
// the page's panel revision; an empty box once the page is gone.
class PanoramaToolbar : public QWidget {
 public:
  PanoramaToolbar(ViewfinderPage* page, QWidget* parent = nullptr);

  // The buttons shown, in order, with their actions.
  const std::vector<std::pair<PanoramaToolbarAction, QToolButton*>>& buttons() const { return buttons_; }
  QToolButton* button(PanoramaToolbarAction action) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  QPointer<ViewfinderPage> page_;
  std::vector<std::pair<PanoramaToolbarAction, QToolButton*>> buttons_;
  std::vector<platform::ListenerHandle> listening_;
};

// The panorama tool's body: a tile per canvas projection previewing the
// rendered panorama, the one in force selected (none while a shot opened
// from the result shows), a tap choosing it. Rebuilt on changes of the
// settings, the lens, the camera body and the panel revision.
class PanoramaProjectionPanel : public QWidget {
 public:
  PanoramaProjectionPanel(ViewfinderPage* page, QWidget* parent = nullptr);

  // The tiles, in the order of panoramaPanelProjections.
  const std::vector<QWidget*>& tiles() const { return tiles_; }
  // The selected projection; none when no tile is selected.
  std::optional<common::PanoramaCanvasProjection> selected() const { return selected_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  QPointer<ViewfinderPage> page_;
  std::vector<QWidget*> tiles_;
  std::optional<common::PanoramaCanvasProjection> selected_;
  std::vector<platform::ListenerHandle> listening_;
};

// Runs a toolbar action on the page.
void runPanoramaToolbarAction(ViewfinderPage& page, PanoramaToolbarAction action);

// Puts the page's toolbar and panel builders into the host's slots and
// makes leaving the tool leave the simulation.
void publishPanoramaHost(ViewfinderPage& page);

}  // namespace orvane::viewfinder
