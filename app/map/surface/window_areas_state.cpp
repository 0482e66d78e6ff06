#include "map/surface/window_areas_state.h"

#include <variant>

#include "map/surface/core/window_regions_answer.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/platform_error.h"
#include "platform/services/app_lifecycle.h"
#include "platform/ui/scope.h"

namespace orvane::map {
namespace {

struct ScreenMode {
  bool dualScreen = false;
  std::vector<std::string> orientations{"portraitUp"};
};

ScreenMode& screenMode() {
  static ScreenMode mode;
  return mode;
}

}  // namespace

bool dualScreenMode() { return screenMode().dualScreen; }

const std::vector<std::string>& preferredScreenOrientations() { return screenMode().orientations; }

void resetDualScreenModeForTesting() { screenMode() = ScreenMode{}; }

WindowAreasState::WindowAreasState(QWidget* host, platform::MethodChannel channel)
    : QObject(host), host_(host), channel_(std::move(channel)) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { platform::runDetached(pollWindowAreas()); });
  using platform::services::AppLifecycleState;
  lifecycle_ = platform::services::AppLifecycle::instance().addObserver([this](AppLifecycleState state) {
    timer_.stop();
    if (state == AppLifecycleState::resumed) start();
  });
}

WindowAreasState::~WindowAreasState() {
  if (host_) platform::ui::withdrawScope<WindowRegions>(host_);
}

void WindowAreasState::start() {
  QPointer<WindowAreasState> self(this);
  platform::FrameScheduler::instance().addPostFrameCallback([self] {
    if (self) platform::runDetached(self->pollWindowAreas());
  });
  platform::FrameScheduler::instance().scheduleFrame();
  timer_.start();
}

QCoro::Task<> WindowAreasState::pollWindowAreas() {
  if (!host_ || busy_) co_return;
  busy_ = true;
  QPointer<WindowAreasState> self(this);
  nlohmann::json answer;
  bool stop = false;
  try {
    QCoro::Task<nlohmann::json> asking = channel_.invokeMethod(kWindowRegionsMethod);
    answer = co_await std::move(asking);
  } catch (const platform::MissingPluginError&) {
    // No handler on this platform: there is nothing to poll for.
    stop = true;
  } catch (const platform::PlatformError&) {
    // A passing failure of the host; the next poll asks again.
    answer = nullptr;
  } catch (...) {
    if (self) self->busy_ = false;
    throw;
  }
  if (!self) co_return;
  busy_ = false;
  if (stop) {
    timer_.stop();
    co_return;
  }
  if (!host_) co_return;
  const std::optional<WindowRegionsAnswer> read = readWindowRegionsAnswer(answer);
  if (!read) co_return;
  const WindowRegions* regions = std::get_if<WindowRegions>(&*read);
  if (regions == nullptr || !regions->isDuo) {
    timer_.stop();
    co_return;
  }
  if (!screenMode().dualScreen) {
    screenMode().dualScreen = true;
    screenMode().orientations.clear();
  }
  if (regions_ == *regions) co_return;
  regions_ = *regions;
  platform::ui::provideScope(host_.data(), &*regions_);
  if (onChanged) onChanged();
}

}  // namespace orvane::map
