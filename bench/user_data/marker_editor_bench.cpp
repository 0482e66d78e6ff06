// Opening the marker editor on a stored marker with 10 photos to its first
// frame: the page is built, shown on a navigator (its cards, the photo
// thumbnails read from the pictures folder) and rendered once into a 480 × 900
// image. The photos are 2400 × 1600 JPEG files, as the photo picker stores
// them; the page holds every card the application gives it. Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "root/locales/root_localization.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "bench/support/scratch_application.h"
#include "viewfinder/models/user_data_registration.h"

namespace {

void ensureApplication() { orvane::bench::ensureScratchWidgetApplication("marker_editor_bench"); }

void settle() {
  orvane::platform::drainMicrotasks();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

orvane::user_data::MarkerRecord markerWithPhotos() {
  using namespace orvane::user_data;
  MarkerRecord record = newMarkerRecord({47.5, 8.25}, {.sid = std::string("bench"), .title = "Old mill", .icon = 305});
  record.tags = {"sunset", "river", "mill"};
  record.description = "Best light in the evening.";
  for (int i = 0; i < 10; ++i) {
    const std::string name = "m_bench" + std::to_string(i) + ".jpg";
    const std::filesystem::path file = markerPicturesDirectory() / name;
    if (!std::filesystem::exists(file)) {
      QImage photo(2400, 1600, QImage::Format_RGB32);
      QPainter painter(&photo);
      painter.fillRect(photo.rect(), QColor::fromHsv(i * 36, 140, 200));
      painter.drawEllipse(photo.rect().adjusted(200, 200, -200, -200));
      painter.end();
      photo.save(QString::fromStdString(file.string()), "JPEG", 85);
    }
    record.pictures.push_back(name);
  }
  return record;
}

void BM_OpenMarkerEditorWithTenPhotos(benchmark::State& state) {
  ensureApplication();
  // The page as the application shows it, with its dimensions card.
  orvane::viewfinder::registerUserDataModels();
  const orvane::user_data::MarkerRecord marker = markerWithPhotos();
  QImage frame(480, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<QWidget>();
    window->resize(frame.size());
    orvane::root::provideRootLocalization(window.get());
    auto* navigator = new orvane::platform::ui::Navigator(window.get());
    navigator->resize(frame.size());
    window->show();
    settle();
    orvane::user_data::MarkerEditorPage page{.record = std::make_shared<orvane::user_data::MarkerRecord>(marker)};
    state.ResumeTiming();

    orvane::platform::runDetached(orvane::user_data::openMarkerEditorPage(navigator, std::move(page)));
    settle();
    window->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());

    state.PauseTiming();
    if (navigator->currentRoute() == nullptr) state.SkipWithError("the editor did not open");
    window.reset();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMarkerEditorWithTenPhotos)->Unit(benchmark::kMillisecond);

}  // namespace
