// One paint of a tool page: the scaffold with a result tile, a segmented
// picker, a number field, a value wheel, labelled rows and a tick tile,
// rendered into an image the size of a phone-wide pane.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/sheets/value_picker.h"

namespace {

using namespace orvane::common;

// One offscreen application for the whole run; never destroyed, as the
// benchmark library owns main.
QApplication& application() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "views_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

QWidget* toolPage() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(12);
  column->addWidget(new ResultTile({.title = QStringLiteral("Hyperfocal distance"), .value = QStringLiteral("3.42"),
                                    .detail = QStringLiteral("Sharp from 1.71 m to infinity"), .unit = QStringLiteral("m")}));
  column->addWidget(new SegmentedPicker<int>(1, {0, 1, 2}, [](const int& i) {
    return std::array{QStringLiteral("Full frame"), QStringLiteral("APS-C"), QStringLiteral("M4/3")}[static_cast<std::size_t>(i)];
  }, [](const int&) {}));
  column->addWidget(new NumberField({.label = QStringLiteral("Focal length"), .unit = QStringLiteral("mm"), .value = 24,
                                     .min = 8, .max = 600, .step = 1, .showFraction = true}));
  column->addWidget(new ValuePicker<double>({.label = QStringLiteral("Aperture"),
                                             .values = {1.4, 1.8, 2.0, 2.8, 4.0, 5.6, 8.0, 11, 16},
                                             .value = 2.8,
                                             .labelOf = [](const double& f) { return QStringLiteral("f/%1").arg(f); }}));
  for (int i = 0; i < 4; ++i) {
    column->addWidget(new LabeledValueRow({.label = QStringLiteral("Row %1").arg(i), .value = QStringLiteral("%1 m").arg(i * 1.5)}));
  }
  column->addWidget(new CheckboxTile({.value = true, .onChanged = [](bool) {}, .title = QStringLiteral("Pixel-level sharpness")}));
  column->addStretch(1);
  return new ToolPageScaffold({.title = QStringLiteral("Depth of field"), .body = body});
}

void BM_PaintToolPage(benchmark::State& state) {
  application();
  std::unique_ptr<QWidget> page(toolPage());
  page->resize(390, 720);
  page->show();
  QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    page->render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintToolPage)->Unit(benchmark::kMicrosecond);

}  // namespace
