#include "root/startup/self_removing_page.h"

#include <QPointer>
#include <QWidget>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::root {
namespace {

class SelfRemovingPage final : public QWidget {
 public:
  SelfRemovingPage() {
    setFixedSize(0, 0);
    QPointer<QWidget> self(this);
    auto& frames = platform::FrameScheduler::instance();
    frames.addPostFrameCallback([self] {
      if (!self) return;
      auto* navigator = platform::ui::Navigator::of(self);
      if (navigator && navigator->canPop() && navigator->currentRoute() &&
          navigator->currentRoute()->name() == kSelfRemovingRouteName) {
        navigator->pop();
      }
    });
    frames.scheduleFrame();
  }
};

}  // namespace

std::unique_ptr<platform::ui::Route> buildSelfRemovingPage() {
  return std::make_unique<platform::ui::PageRoute>(new SelfRemovingPage);
}

}  // namespace orvane::root
