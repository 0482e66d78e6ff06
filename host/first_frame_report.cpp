#include "host/first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "root/app_root.h"

namespace orvane::host {
namespace {

// Watches every object's events: the window's backing-store pass paints
// whichever of its widgets need it, not always the window itself first. Only
// a paint of the root view counts: the window shows empty until start-up has
// restored what the first frame needs.
class FirstFrameWatch final : public QObject {
 public:
  explicit FirstFrameWatch(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    const root::AppRoot* appRoot = root::AppRoot::current();
    if (widget != nullptr && widget->window() == &window_ && appRoot != nullptr &&
        (widget == appRoot || appRoot->isAncestorOf(widget))) {
      seen_ = true;
      // A zero timer runs once the pass that paints this widget, and so the
      // frame, is done.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("first-frame %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  bool seen_ = false;
};

}  // namespace

void reportFirstFrameWhenAsked(QWidget& window) {
  if (qEnvironmentVariableIsEmpty("ORVANE_REPORT_FIRST_FRAME")) return;
  QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(window));
}

}  // namespace orvane::host
