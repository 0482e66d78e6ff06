#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::viewfinder {

class ViewfinderPage;

// The frames of the panorama plan's shots drawn over the live scene while
// the simulation is on and neither the result nor a render covers it: each
// shot's edge through the view's lens, the selected one in the accent
// colour. Lets every pointer event through.
class PanoramaShotPainter : public QWidget {
 public:
  PanoramaShotPainter(ViewfinderPage& page, QWidget* parent);

  // Shows or hides itself by the page's state and repaints.
  void follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<ViewfinderPage> page_;
};

// Adds the shot frames over the page's scene.
void installPanoramaShotPainter(ViewfinderPage& page);

}  // namespace orvane::viewfinder
