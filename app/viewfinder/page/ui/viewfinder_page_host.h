#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {


// Where an opener puts the viewfinder page. The opener's view is rebuilt
// often (the home page makes its panes anew on every change of its layout);
// the page lives on across those rebuilds: a new host of the same key takes
// the page the last one held, with the new parameters, and the page closes
// only when a frame has passed without a host of its key.
class ViewfinderPageHost : public QWidget {
 public:
  explicit ViewfinderPageHost(ViewfinderConfiguration params, QWidget* parent = nullptr);
  ~ViewfinderPageHost() override;

  ViewfinderPage* page() const { return page_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<ViewfinderPage> page_;
};

// The pages that wait a frame for a new host (tests end them at once).
void closeUnhostedViewfinderPagesForTesting();

}  // namespace orvane::viewfinder
