// Renders the tool-page elements offscreen into PNG files under the build
// folder (common_view_snapshots/ beside the test program), for a person to
// look at. The checks only make sure the pictures were written and are not
// blank; the looks are judged by eye.
#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>

#include "common/widgets/sheets/custom_entry_sheet.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/sheets/value_picker.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "support/test_font.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace testing;

// A tool page with one of each control, as the calculators build it.
QWidget* toolPage() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(12);
  column->addWidget(new ResultTile({.title = QStringLiteral("Hyperfocal distance"),
                                    .value = QStringLiteral("3.42"),
                                    .detail = QStringLiteral("Sharp from 1.71 m to infinity"),
                                    .unit = QStringLiteral("m")}));
  column->addWidget(new SegmentedPicker<int>(1, {0, 1, 2}, [](const int& i) {
    return std::array{QStringLiteral("Full frame"), QStringLiteral("APS-C"), QStringLiteral("M4/3")}[static_cast<std::size_t>(i)];
  }, [](const int&) {}));
  column->addWidget(new NumberField({.label = QStringLiteral("Focal length"), .unit = QStringLiteral("mm"),
                                     .value = 24, .min = 8, .max = 600, .step = 1, .showFraction = true}));
  column->addWidget(new ValuePicker<double>({.label = QStringLiteral("Aperture"),
                                             .values = {1.4, 1.8, 2.0, 2.8, 4.0, 5.6, 8.0, 11, 16},
                                             .value = 2.8,
                                             .labelOf = [](const double& f) { return QStringLiteral("f/%1").arg(f); }}));
  column->addWidget(new LabeledValueRow({.label = QStringLiteral("Circle of confusion"), .value = QStringLiteral("0.030 mm")}));
  column->addWidget(new LabeledValueRow({.label = QStringLiteral("Near limit"), .value = QStringLiteral("1.71 m"),
                                         .valueColour = platform::ui::Theme::application().colors().accent,
                                         .emphasised = true, .onTap = [] {}}));
  column->addWidget(new CheckboxTile({.value = true, .onChanged = [](bool) {}, .title = QStringLiteral("Pixel-level sharpness"),
                                      .subtitle = QStringLiteral("Circle of confusion from the pixel pitch")}));
  column->addStretch(1);
  auto* link = new LinkStatusButton({.linked = true, .onPressed = [] {}, .tooltipWhenLinked = QStringLiteral("Disconnect")});
  return new ToolPageScaffold({.title = QStringLiteral("Depth of field"), .body = body,
                               .actions = {link, ToolPageScaffold::spacerBox(4)}});
}

void writeSnapshot(QWidget* view, QSize size, const QString& name) {
  view->resize(size);
  view->show();
  const QImage image = view->grab().toImage();
  ASSERT_FALSE(image.isNull());
  const QString path = snapshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  int distinct = 0;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) distinct += image.pixel(x, y) != first ? 1 : 0;
  }
  EXPECT_GT(distinct, 20) << name.toStdString() << " looks blank";
}

TEST(ViewSnapshots, RenderTheToolPageElements) {
  orvane::testing::useFixedTestFont();
  platform::ui::ManualAnimationClock clock;
  QWidget root;
  provideTestMessages(&root);
  auto* page = toolPage();
  page->setParent(&root);
  writeSnapshot(page, QSize(380, 640), QStringLiteral("tool_page"));

  auto* armed = new NumberField({.label = QStringLiteral("Distance"), .unit = QStringLiteral("m"), .value = 35,
                                 .min = 0, .max = 100, .step = 0.5, .showFraction = true},
                                &root);
  press(armed->input(), QPointF(30, 10));
  moveTo(armed->input(), QPointF(120, 12));
  clock.settle();
  writeSnapshot(armed, QSize(300, 80), QStringLiteral("number_field_scrubbing"));
  release(armed->input(), QPointF(120, 12));

  auto* choices = new SingleChoiceSheet({.title = QStringLiteral("Lens"), .selectedId = 2,
                                         .options = {{1, QStringLiteral("14 mm"), QStringLiteral("Ultra wide")},
                                                     {2, QStringLiteral("24 mm"), QStringLiteral("Wide")},
                                                     {3, QStringLiteral("50 mm")}},
                                         .fontSize = 16},
                                        &root);
  choices->setAutoFillBackground(true);
  QPalette palette = choices->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
  choices->setPalette(palette);
  writeSnapshot(choices, QSize(360, 260), QStringLiteral("single_choice_sheet"));

  auto* custom = new CustomEntrySheet({.title = QStringLiteral("Shutter"),
                                       .kinds = {{QStringLiteral("s"), 0.1}, {QStringLiteral("1/s"), 1}},
                                       .initialText = QStringLiteral("0.5"),
                                       .options = {{QStringLiteral("1/250"), QStringLiteral("fast")},
                                                   {QStringLiteral("1/60")}, {QStringLiteral("0.5 s")}, {QStringLiteral("2 s")}},
                                       .markedIndex = 2},
                                      &root);
  custom->setAutoFillBackground(true);
  palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
  custom->setPalette(palette);
  writeSnapshot(custom, QSize(360, 400), QStringLiteral("custom_entry_sheet"));
}

}  // namespace
}  // namespace orvane::common
