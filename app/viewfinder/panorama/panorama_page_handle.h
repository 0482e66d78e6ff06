#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QVariant>

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::viewfinder {

// The link a panorama pane hands its host once the page is ready: the page's
// script controller. It stays valid until a crash of the page closes it.
class PanoramaPageHandle {
 public:
  explicit PanoramaPageHandle(platform::web::WebPageHost* page) : page_(page) {}

  bool closed() const { return closed_; }
  // Runs a script in the page; throws WebPageError pageGone once closed.
  QCoro::Task<QVariant> runScript(QString script);
  // Only the pane closes its handle; the page may be gone afterwards.
  void close() {
    closed_ = true;
    page_ = nullptr;
  }

 private:
  platform::web::WebPageHost* page_;
  bool closed_ = false;
};

}  // namespace orvane::viewfinder
