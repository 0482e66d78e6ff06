#include "viewfinder/page/ui/viewfinder_work_strip.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "common/widgets/background_work/background_work_strip.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

constexpr int kReadoutGap = 8;

// Centred below the opener's top bar, and below the camera readouts where
// the page is too narrow to show both in one row.
void placeStrip(QWidget* host, const ViewfinderPage* page) {
  QRect placed(std::max(0, (page->width() - host->width()) / 2), static_cast<int>(std::lround(kTopBarOffset)),
               host->width(), host->height());
  const QWidget* readouts = page->sceneCanvas()->readouts();
  if (readouts != nullptr && readouts->isVisible()) {
    const QRect shown(readouts->mapTo(page, QPoint(0, 0)), readouts->size());
    if (shown.intersects(placed)) placed.moveTop(shown.bottom() + 1 + kReadoutGap);
  }
  host->move(placed.topLeft());
}

// The host takes the size of the strip it shows; each new size is placed
// anew, since the page follows its overlays only on its own changes.
class StripPlacement : public QObject {
 public:
  StripPlacement(QWidget* host, const ViewfinderPage* page) : QObject(host), page_(page) {
    host->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && page_) placeStrip(static_cast<QWidget*>(watched), page_);
    return false;
  }

 private:
  QPointer<const ViewfinderPage> page_;
};

}  // namespace

void installBackgroundWorkStrip(ViewfinderPage& page) {
  auto* host = new common::BackgroundWorkStripHost({common::BackgroundWorkOwner::vr});
  host->setObjectName(QStringLiteral("viewfinderWorkStripHost"));
  new StripPlacement(host, &page);
  const QPointer<QWidget> guard(host);
  const QPointer<ViewfinderPage> self(&page);
  page.addOverlay(host, [guard, self] {
    if (!guard || !self) return;
    guard->raise();
    placeStrip(guard, self);
  });
}

}  // namespace orvane::viewfinder
