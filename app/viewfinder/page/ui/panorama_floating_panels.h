#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "viewfinder/panorama/core/panorama_row_class.h"

class QVBoxLayout;

namespace orvane::viewfinder {

class ViewfinderPage;

// Opens the floating panel of `kind` ("adjust" or "rows") over the
// application's root overlay with the view `build` makes (made again on
// changes of the settings and the panel revision); the same kind again
// closes it instead, another replaces it.
void openFloatingPanel(ViewfinderPage& page, const std::string& kind, std::function<QWidget*(QWidget* parent)> build);
// Closes the open floating panel, if any.
void closeFloatingPanel(ViewfinderPage& page);
// The kind of the open floating panel; none when none is open.
std::optional<std::string> openFloatingPanelKind(const ViewfinderPage& page);
// The Photo Areas ("rows") and Adjust View ("adjust") panels, as toggles.
void openPhotoAreasPanel(ViewfinderPage& page);
void openAdjustViewPanel(ViewfinderPage& page);
// Closes any floating panel and shows the panorama planner's settings in a
// modal sheet; completes when it closes.
QCoro::Task<> openPanoramaSettingsSheet(ViewfinderPage& page);

// One row as the photo areas list it.
struct PhotoAreaRow {
  int number = 1;
  int shotCount = 0;
  double elevation = 0;  // degrees
  double yawStep = 0;    // degrees
  PanoramaRowClass kind = PanoramaRowClass::sky;
  std::vector<double> azimuths;  // of its shots, degrees
};

// The photo areas of the plan: a line per row (its shots, elevation, step
// and whether it looks at land or sky), the selected one with the azimuths
// of its shots; a tap selects a row, hovering marks it, "Off" hides the
// areas.
class PhotoAreasPanel : public QWidget {
 public:
  PhotoAreasPanel(ViewfinderPage* page, QWidget* parent = nullptr);

  const std::vector<PhotoAreaRow>& rows() const { return rows_; }
  // The row lines, in order.
  const std::vector<QWidget*>& rowViews() const { return rowViews_; }
  QWidget* offButton() const { return off_; }

  // The panel's actions, each bumping the panel revision.
  void selectRow(int number);
  void clear();
  void hoverRow(std::optional<int> number);

 private:
  void rebuild();

  QPointer<ViewfinderPage> page_;
  QVBoxLayout* column_ = nullptr;
  std::vector<PhotoAreaRow> rows_;
  std::vector<QWidget*> rowViews_;
  QWidget* off_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

}  // namespace orvane::viewfinder
