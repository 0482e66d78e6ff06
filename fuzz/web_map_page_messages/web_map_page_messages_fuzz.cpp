// Fuzzes the reading of the messages that the embedded map pages send: the
// weather, Google and Kakao pages' {"type", "data"} texts
// (onWindyPageMessage, handlePageMessage, handleKakaoPageMessage). The
// first byte picks the reader (0 weather, 1 Google, 2 Kakao, modulo 3), the
// rest is the text. Any text must be read or ignored without a crash.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "map/engines/google_web_map_view.h"
#include "map/engines/kakao_map_view.h"
#include "map/surface/weather_map_surface.h"
#include "platform/web/web_page_host.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment<QApplication>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  if (size == 0) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  if (data[0] % 3 == 2) {
    KakaoMapView view({});
    view.handleKakaoPageMessage(text, view.generation());
  } else if (data[0] % 3 == 0) {
    weatherMapSettings().serviceKey = "fuzz";
    // No web engine here: the surface stands in its retry view and still reads what a page sends.
    WindyMapSurfaceState surface({.createPage = [](QWidget*) -> std::unique_ptr<orvane::platform::web::WebPageHost> {
      throw orvane::platform::web::WebPageError(orvane::platform::web::WebPageErrorKind::unavailable, "no web engine");
    }});
    surface.onWindyPageMessage(text);
  } else {
    GoogleWebMapView view({.key = QStringLiteral("fuzz")});
    view.handlePageMessage(text);
  }
  HomeMapController::instance().resetForTesting();
  return 0;
}
