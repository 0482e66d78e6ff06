#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <set>
#include <vector>

#include "home/shell/core/domestic_imagery.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

// Warns once per source and page life that domestic satellite imagery has no
// high-resolution tiles at the zoom the map shows: from zoom 19 (20 for
// Baidu) on AMap, Tencent or Baidu satellite it shows a 10 s message whose
// action opens the layers sheet. It checks on every camera change of the
// home map and every change of the map's engine, style or tile source.
class BlurryImageryNotice {
 public:
  static constexpr std::chrono::seconds kNoticeDuration{10};

  // Starts watching for `page`; `layersButton` gives the layers button to
  // open the sheet from (none: the page).
  void start(QWidget* page, std::function<QWidget*()> layersButton);
  // Stops watching and forgets the page and the getter.
  void stop();

  // Looks at the map now and warns when it should.
  void check();
  const std::set<DomesticImagery>& announced() const { return announced_; }

 private:
  QPointer<QWidget> page_;
  std::function<QWidget*()> layersButton_;
  std::vector<platform::ListenerHandle> listeners_;
  std::set<DomesticImagery> announced_;
};

}  // namespace orvane::home
