// Costs of the widget layer's busiest paths: a bottom sheet opening and
// closing frame by frame (layout and painting of every frame), a glass panel
// over a full-window background taking a new backdrop and repainting, and a
// panel's shadows painted after a size change or again unchanged.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/glass_panel.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/shadow_layer.h"

namespace orvane::platform::ui {
namespace {

using namespace std::chrono_literals;

// One offscreen application for the whole run; never destroyed, as the
// benchmark library owns main.
void ensureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// A full-window picture with fine detail, drawn from a ready image as map
// tiles are; setShift makes a new picture.
class Backdrop : public QWidget {
 public:
  void setShift(int shift) {
    picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture_);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(12, 20, 48));
    sky.setColorAt(1, QColor(185, 114, 42));
    p.fillRect(rect(), sky);
    p.setPen(QColor(255, 255, 255, 90));
    for (int x = shift % 24; x < width(); x += 24) p.drawLine(x, 0, x, height());
    for (int y = shift % 24; y < height(); y += 24) p.drawLine(0, y, width(), y);
    update();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { setShift(0); }
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
  }

 private:
  QImage picture_;
};

class SizedPage : public QWidget {
 public:
  QSize sizeHint() const override { return {640, 320}; }
};

// Runs the transitions frame by frame, repainting the window each frame;
// answers the frames it took.
int runFrames(ManualAnimationClock& clock, QWidget& window) {
  int frames = 0;
  while (clock.hasTickers()) {
    clock.advance(ManualAnimationClock::kFrameStep);
    window.repaint();
    ++frames;
  }
  return frames;
}

void BM_OpenAndCloseSheet(benchmark::State& state) {
  ensureApplication();
  ManualAnimationClock clock;
  QWidget window;
  window.resize(1280, 800);
  auto* navigator = new Navigator(&window);
  navigator->resize(window.size());
  window.show();
  QCoreApplication::processEvents();  // exposes the window, so that repaint() paints
  navigator->push(std::make_unique<PageRoute>(new Backdrop));
  int openFrames = 0;
  int closeFrames = 0;
  for (auto _ : state) {
    navigator->push(std::make_unique<BottomSheetRoute>(new SizedPage));
    openFrames = runFrames(clock, window);
    navigator->pop();
    closeFrames = runFrames(clock, window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["open_frames"] = openFrames;
  state.counters["close_frames"] = closeFrames;
}
BENCHMARK(BM_OpenAndCloseSheet)->Unit(benchmark::kMillisecond);

// A 360 x 240 glass panel over a 1280 x 800 backdrop that fills the window.
struct GlassScene {
  GlassScene() {
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(backdrop);
    glass = new GlassPanel(&window);  // made after the backdrop, so above it
    glass->setGeometry(40, 40, 360, 240);
  }

  // Widgets need the application, so it comes first.
  bool applicationReady = (ensureApplication(), true);
  QWidget window;
  Backdrop* backdrop = new Backdrop;
  GlassPanel* glass = nullptr;
};

// A 360 x 240 panel over a 1280 x 800 background that changes every time:
// grab beneath, downsample, blur and repaint.
void BM_GlassPanelNewBackdrop(benchmark::State& state) {
  GlassScene scene;
  auto* glass = scene.glass;
  glass->setBlurSigma(static_cast<double>(state.range(0)));
  scene.window.show();
  QCoreApplication::processEvents();
  int shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.backdrop->setShift(++shift);
    state.ResumeTiming();
    glass->refreshBackdrop();
    glass->repaint();
  }
}
BENCHMARK(BM_GlassPanelNewBackdrop)->Arg(6)->Arg(18)->Unit(benchmark::kMicrosecond);

// The same panel repainting over an unchanged background: the grab finds
// nothing new and only the cached blur is drawn.
void BM_GlassPanelStillBackdrop(benchmark::State& state) {
  GlassScene scene;
  auto* glass = scene.glass;
  scene.window.show();
  QCoreApplication::processEvents();
  glass->refreshBackdrop();
  for (auto _ : state) {
    glass->refreshBackdrop();
    glass->repaint();
  }
}
BENCHMARK(BM_GlassPanelStillBackdrop)->Unit(benchmark::kMicrosecond);

// A panel of the given width (and 2/3 as high) with the dark panel shadow;
// `resize` makes every paint follow a size change, which blurs the shadow
// again, where an unchanged panel repaints it from the kept image.
void paintPanelShadow(benchmark::State& state, bool resize) {
  ensureApplication();
  QWidget window;
  window.resize(1280, 800);
  auto* panel = new GlassPanel(&window);
  panel->setMode(GlassPanel::Mode::tintOnly);
  panel->setShadows({{QColor(0, 0, 0, 112), QPointF(0, 4), 12, 0}});
  const int width = static_cast<int>(state.range(0));
  const int height = width * 2 / 3;
  panel->setGeometry(40, 40, width, height);
  window.show();
  QCoreApplication::processEvents();
  ShadowLayer* layer = panel->shadowLayer();
  QImage target(layer->size() + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    if (resize) panel->resize(width + (++step % 2), height);
    layer->render(&target);
  }
}

void BM_PanelShadowAfterResize(benchmark::State& state) { paintPanelShadow(state, true); }
BENCHMARK(BM_PanelShadowAfterResize)->Arg(120)->Arg(360)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PanelShadowRepaint(benchmark::State& state) { paintPanelShadow(state, false); }
BENCHMARK(BM_PanelShadowRepaint)->Arg(120)->Arg(360)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::platform::ui
