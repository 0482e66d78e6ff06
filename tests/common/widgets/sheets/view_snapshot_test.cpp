// Renders the tool-page elements offscreen into PNG files under the build
// folder (common_view_snapshots/ beside the test program), for a person to
// look at. The checks only make sure the pictures were written and are not
// blank; the looks are judged by eye.
#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>

#include <QHBoxLayout>

#include "common/widgets/controls/choice_field.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/unit_value_field.h"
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
  // The body goes to the scaffold at the end, and the scaffold is returned without a parent, so
  // the caller has to give it one.
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(12);
  column->addWidget(new ResultTile({.title = QStringLiteral("Hyperfocal distance"),
                                    .value = QStringLiteral("3.42"),
                                    .detail = QStringLiteral("Sharp from 1.71 m to infinity"),
                                    .unit = QStringLiteral("m")}));
  // The option values double as indexes into the three names, so 1 selects APS-C, and a further
  // option needs a further name.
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
  // The row has no parent yet at this point, so the colour comes from the application-wide theme;
  // it is read once, when the row is built.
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

// Returns void because the fatal ASSERT macros need that; when one fails only this helper ends,
// and the calling test goes on to its next picture. grab renders the view with its children even
// though the parent it stands in is not shown.
void writeSnapshot(QWidget* view, QSize size, const QString& name) {
  view->resize(size);
  view->show();
  const QImage image = view->grab().toImage();
  ASSERT_FALSE(image.isNull());
  const QString path = snapshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  // Despite its name this counts sampled points that differ from the top left pixel, not different
  // colours. Every seventh pixel in both directions is read: with one image pixel per unit, 380 x
  // 640 gives 55 columns and 92 rows, so 5060 samples, of which at least 21 must differ.
  int distinct = 0;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) distinct += image.pixel(x, y) != first ? 1 : 0;
  }
  EXPECT_GT(distinct, 20) << name.toStdString() << " looks blank";
}

TEST(ViewSnapshots, RenderTheToolPageElements) {
  // The font is set before the first widget exists, so text is measured with it from the start.
  // The clock is declared before root and so destroyed after it, which means it outlives the
  // widgets below.
  orvane::testing::useFixedTestFont();
  platform::ui::ManualAnimationClock clock;
  // Not shown itself; it carries the messages and, as parent, deletes the views at the end of the
  // test.
  QWidget root;
  provideTestMessages(&root);
  auto* page = toolPage();
  page->setParent(&root);
  writeSnapshot(page, QSize(380, 640), QStringLiteral("tool_page"));

  auto* armed = new NumberField({.label = QStringLiteral("Distance"), .unit = QStringLiteral("m"), .value = 35,
                                 .min = 0, .max = 100, .step = 0.5, .showFraction = true},
                                &root);
  // The press is held while the picture is taken: 90 pixels sideways and only 2 down make a
  // horizontal drag, and settle lets running animations finish. The release comes after the
  // snapshot, since an earlier one would end the scrubbing that the picture is to show.
  press(armed->input(), QPointF(30, 10));
  moveTo(armed->input(), QPointF(120, 12));
  clock.settle();
  writeSnapshot(armed, QSize(300, 80), QStringLiteral("number_field_scrubbing"));
  release(armed->input(), QPointF(120, 12));

  // selectedId matches an option's id and not its position: the ids start at 1 here, so 2 selects
  // 24 mm. The last option leaves its second text out.
  auto* choices = new SingleChoiceSheet({.title = QStringLiteral("Lens"), .selectedId = 2,
                                         .options = {{1, QStringLiteral("14 mm"), QStringLiteral("Ultra wide")},
                                                     {2, QStringLiteral("24 mm"), QStringLiteral("Wide")},
                                                     {3, QStringLiteral("50 mm")}},
                                         .fontSize = 16},
                                        &root);
  // The sheet stands alone here, without a route around it, so it fills its own background. The
  // palette below is a copy, and a changed colour takes effect only through setPalette.
  choices->setAutoFillBackground(true);
  QPalette palette = choices->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
  choices->setPalette(palette);
  writeSnapshot(choices, QSize(360, 260), QStringLiteral("single_choice_sheet"));

  // markedIndex counts from zero, so 2 marks 0.5 s, the option that agrees with the initial text.
  auto* custom = new CustomEntrySheet({.title = QStringLiteral("Shutter"),
                                       .kinds = {{QStringLiteral("s"), QStringLiteral("s"), 0.1},
                                                 {QStringLiteral("1/s"), std::nullopt, 1}},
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

// The small shared controls, the titled wheels, the chooser box and the unit field on one panel.
TEST(ViewSnapshots, RenderTheSharedToolControls) {
  orvane::testing::useFixedTestFont();
  platform::ui::ManualAnimationClock clock;
  QWidget root;
  provideTestMessages(&root);
  // All controls share one filled panel and one picture, so whatever is added here has to fit into
  // the 380 x 620 pixels of the snapshot.
  auto* panel = new QWidget(&root);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
  panel->setPalette(palette);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(16, 16, 16, 16);
  const std::vector<double> apertures = {1.4, 2, 2.8, 4, 5.6, 8, 11, 16};
  const auto fNumber = [](const double& f) { return QStringLiteral("f/") + QString::number(f); };
  column->addWidget(new ValuePicker<double>({.label = QStringLiteral("Aperture"), .values = apertures, .value = 5.6,
                                             .labelOf = fNumber, .showTitle = true}));
  // The title goes inside the drum, so showTitle is not set. The sublabel function returns a text
  // only for 8, which is the selected value, so that the line has something to show.
  column->addWidget(new ValuePicker<double>({.label = QStringLiteral("Aperture, title inside the drum"),
                                             .values = apertures, .value = 8, .labelOf = fNumber,
                                             .sublabelOf = [](const double& f) {
                                               return f == 8 ? QStringLiteral("sharpest") : QString();
                                             },
                                             .wide = true, .titleInside = true}));
  // 5 is selected, so the box has both its label, 5 s, and a subtitle; 1 and 10 would return an
  // empty subtitle, which shows no line.
  column->addWidget(new ChoiceField<int>({.label = QStringLiteral("Interval"), .value = 5, .options = {1, 5, 10},
                                          .labelOf = [](const int& v) { return QString::number(v) + " s"; },
                                          .subtitleOf = [](const int& v) -> std::optional<QString> {
                                            return v == 5 ? QStringLiteral("for star trails") : QString();
                                          }}));
  // Each kind pairs a writer with the reader that undoes it: 50 mm is written as 50 * 0.8 = 40 in
  // the second kind, and 40 / 0.8 reads back as 50. The factor has to change in both places
  // together.
  auto* units = makeUnitValueField<double>(
      50.0,
      {{QStringLiteral("Focal length"), [](const double& v) { return QString::number(v); },
        [](const QString& t) -> std::optional<double> { return t.toDouble(); }, QStringLiteral("mm"), 0.1},
       {QStringLiteral("Horizontal"), [](const double& v) { return QString::number(v * 0.8); },
        [](const QString& t) -> std::optional<double> { return t.toDouble() / 0.8; }, QStringLiteral("\u00B0"), 0.1}},
      {});
  // The negative side margins widen the field's content area by 16 pixels on each side, the same
  // amount as the column's side margins, so the two numbers belong together.
  units->setContentsMargins(-16, 0, -16, 0);
  column->addWidget(units);
  // Built without a parent; addLayout below hands the row and its widgets to the panel, which then
  // owns them.
  auto* pills = new QHBoxLayout;
  pills->addWidget(new InfoPill({.value = QStringLiteral("24 shots"), .icon = "photo_camera"}));
  pills->addWidget(new InfoPill({.value = QStringLiteral("2 h 10 min"), .label = QStringLiteral("Duration"),
                                 .icon = "schedule", .trailingIcon = "edit", .onTap = [] {}}));
  pills->addStretch(1);
  column->addLayout(pills);
  auto* actions = new QHBoxLayout;
  actions->addWidget(new PresetListButton({}));
  actions->addWidget(new TappableValueText({.text = QStringLiteral("1/125 s"), .onTap = [] {}}));
  actions->addStretch(1);
  actions->addWidget(new LinkRemoveActions({.linked = true, .onLink = [] {}, .onRemove = [] {}}));
  actions->addWidget(new LinkRemoveActions({.hidden = true, .onRemove = [] {}}));
  column->addLayout(actions);
  column->addWidget(new TipChecklist({{QStringLiteral("Charge the batteries and clear the cards the night before."), nullptr},
                                      {QStringLiteral("Focus on a bright star"), new PresetListButton({})}}));
  column->addStretch(1);
  writeSnapshot(panel, QSize(380, 620), QStringLiteral("shared_tool_controls"));
}

}  // namespace
}  // namespace orvane::common
