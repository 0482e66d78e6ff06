#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/view_test_support.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

void keepLook(QWidget* widget, const char* name) {
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

EclipseExposureRow sampleRow() {
  EclipseExposureRow row;
  row.time = base::DateTime::utc(2024, 4, 8, 18, 42, 38);
  row.ev = 11.97;
  row.exposure = {200, 5.6, 1.0 / 250, 0};
  row.label = "Partial 50 %";
  return row;
}

QString colourOf(const QLabel* label) {
  const QString sheet = label->styleSheet();
  const auto at = sheet.indexOf(QLatin1Char('#'));
  return at < 0 ? QString() : sheet.mid(at, 7);
}

class EclipseExposureRowViewTest : public common::testing::ViewTest {};

TEST_F(EclipseExposureRowViewTest, TheFourCellsAndTheirHighlights) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  EclipseExposureRowView::Inputs inputs{sampleRow(), false, {false, false, true, true}, nullptr};
  EclipseExposureRowView view(inputs, home);
  EXPECT_EQ(view.labelText(), QStringLiteral("Partial 50 %"));
  EXPECT_EQ(view.shutterText(), QStringLiteral("1/250"));
  EXPECT_EQ(view.apertureText(), QStringLiteral("f/5.6"));
  EXPECT_EQ(view.isoText(), QStringLiteral("200"));
  EXPECT_EQ(view.evRangeText(), QString());
  const auto labels = view.findChildren<QLabel*>();
  const auto find = [&](const QString& text) -> const QLabel* {
    for (const QLabel* l : labels)
      if (l->text() == text) return l;
    return nullptr;
  };
  ASSERT_NE(find(QStringLiteral("12")), nullptr);  // the EV with one decimal, trimmed
  EXPECT_EQ(colourOf(find(QStringLiteral("12"))), colors.text.name());
  EXPECT_EQ(colourOf(find(QStringLiteral("1/250"))), colors.accent.name());  // shutter changed
  EXPECT_EQ(colourOf(find(QStringLiteral("f/5.6"))), colors.text.name());
  EXPECT_EQ(colourOf(find(QStringLiteral("200"))), colors.accent.name());  // ISO changed
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("eclipseRowDown")), nullptr);
}

TEST_F(EclipseExposureRowViewTest, ARowWithTheBodyDownIsDashedAndNeverCurrent) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  EclipseExposureRow row = sampleRow();
  row.darkEv = 4;  // a bracket would be planned were the Sun up
  row.bracketBaseExposure = row.exposure;
  EclipseExposureRowView::Inputs inputs{row, true, {true, false, false, false}, nullptr};
  inputs.bracketsOn = true;
  inputs.bracketShots = 5;
  EclipseExposureRowView view(inputs, home);
  EXPECT_FALSE(view.current());
  EXPECT_EQ(view.shutterText(), QStringLiteral("—"));
  EXPECT_EQ(view.apertureText(), QStringLiteral("—"));
  EXPECT_EQ(view.isoText(), QStringLiteral("—"));
  EXPECT_EQ(view.evRangeText(), QString());
  int dashes = 0;
  for (const QLabel* l : view.findChildren<QLabel*>()) {
    if (l->text() == QStringLiteral("—")) {
      ++dashes;
      EXPECT_EQ(colourOf(l), colors.dimText.name());
    }
  }
  EXPECT_EQ(dashes, 4);
  EXPECT_NE(view.findChild<QLabel*>(QStringLiteral("eclipseRowDown")), nullptr);
  EXPECT_EQ(colourOf(view.findChild<QLabel*>(QStringLiteral("eclipseRowTime"))), colors.dimText.name());
}

TEST_F(EclipseExposureRowViewTest, ABracketShowsItsEvSpanInsteadOfTheCells) {
  EclipseExposureRow row = sampleRow();
  row.ev = 12;
  row.darkEv = 8;
  row.bracketBaseExposure = row.exposure;
  EclipseExposureRowView::Inputs inputs{row, false, {}, nullptr};
  inputs.bracketsOn = true;
  inputs.bracketShots = 5;
  EclipseExposureRowView view(inputs, home);
  // Five frames 1 EV apart over the 4 EV from 12 down to 8: centred on 10, ±2
  // (the test catalogue echoes the key and its arguments).
  EXPECT_EQ(view.evRangeText().toStdString(), "eclipse_exposure_ev_range high=12.0 low=8.0");
  EXPECT_EQ(view.shutterText(), QString());
  // Brackets on but nothing to bracket (no dark end): the cells.
  EclipseExposureRowView::Inputs plain{sampleRow(), false, {}, nullptr};
  plain.bracketsOn = true;
  plain.bracketShots = 5;
  EclipseExposureRowView cells(plain, home);
  EXPECT_EQ(cells.evRangeText(), QString());
  EXPECT_EQ(cells.shutterText(), QStringLiteral("1/250"));
  // A bracket of one frame: the cells too.
  plain.row.darkEv = 8;
  plain.bracketShots = 1;
  EclipseExposureRowView single(plain, home);
  EXPECT_EQ(single.evRangeText(), QString());
}

TEST_F(EclipseExposureRowViewTest, TheAppliedLineShowsOnlyWhenTheCameraDiffers) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  const auto appliedAt = [](double ratio, std::int64_t iso = 200) {
    common::ExposureSetting applied;
    applied.iso = iso;
    applied.fNumber = 5.6;
    applied.shutterSeconds = ratio / 250;
    return applied;
  };
  EclipseExposureRowView::Inputs inputs{sampleRow(), false, {}, nullptr};
  EclipseExposureRowView none(inputs, home);
  EXPECT_EQ(none.appliedText(), QString());
  inputs.applied = appliedAt(1.02);  // within 3 %: the same setting
  EclipseExposureRowView close(inputs, home);
  EXPECT_EQ(close.appliedText(), QString());
  inputs.applied = appliedAt(1.05);
  EclipseExposureRowView differs(inputs, home);
  // 1/250 × 1.05 is still written 1/250 s; the EV difference rounds to 0 thirds.
  EXPECT_EQ(differs.appliedText().toStdString(), "1/238 · f/5.6 · ISO 200  +0.0 EV");
  const auto* line = differs.findChild<QLabel*>(QStringLiteral("eclipseRowApplied"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(colourOf(line), colors.statusGood.name());
  inputs.applied = appliedAt(1, 400);  // one stop more sensitive than planned
  EclipseExposureRowView brighter(inputs, home);
  EXPECT_EQ(brighter.appliedText().toStdString(), "1/250 · f/5.6 · ISO 400  +1.0 EV");
}

TEST_F(EclipseExposureRowViewTest, WithoutALabelTheTimeLineComesFirst) {
  EclipseExposureRow row = sampleRow();
  row.label.reset();
  EclipseExposureRowView view({row, false, {}, nullptr}, home);
  view.resize(400, view.sizeHint().height());
  view.show();
  const QLabel* time = view.findChild<QLabel*>(QStringLiteral("eclipseRowTime"));
  ASSERT_NE(time, nullptr);
  EXPECT_FALSE(view.findChildren<QLabel*>().isEmpty());
  EXPECT_LT(time->mapTo(&view, QPoint(0, 0)).y(), 12);
}

TEST_F(EclipseExposureRowViewTest, TheLook) {
  auto* column = new QWidget(home);
  column->setObjectName(QStringLiteral("lookColumn"));
  column->setAttribute(Qt::WA_StyledBackground);
  column->setStyleSheet(QStringLiteral("#lookColumn { background: %1; }")
                            .arg(platform::ui::Theme::of(home).colors().background.name()));
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(new EclipseExposureTableHeader(0, column));
  EclipseExposureRowView::Inputs normal{sampleRow(), false, {false, false, false, true}, nullptr};
  layout->addWidget(new EclipseExposureRowView(normal, column));
  EclipseExposureRowView::Inputs current{sampleRow(), true, {false, true, false, false}, nullptr};
  current.row.label = "Totality begins";
  layout->addWidget(new EclipseExposureRowView(current, column));
  EclipseExposureRow bracketRow = sampleRow();
  bracketRow.darkEv = 8;
  bracketRow.bracketBaseExposure = bracketRow.exposure;
  EclipseExposureRowView::Inputs bracket{bracketRow, false, {}, nullptr};
  bracket.bracketsOn = true;
  bracket.bracketShots = 5;
  layout->addWidget(new EclipseExposureRowView(bracket, column));
  EclipseExposureRowView::Inputs applied{sampleRow(), false, {}, nullptr};
  applied.row.label = "Diamond ring";
  applied.applied = common::ExposureSetting{};
  applied.applied->iso = 400;
  applied.applied->fNumber = 5.6;
  applied.applied->shutterSeconds = 1.0 / 320;
  layout->addWidget(new EclipseExposureRowView(applied, column));
  EclipseExposureRowView::Inputs down{sampleRow(), false, {true, false, false, false}, nullptr};
  down.row.label = "Sunset";
  layout->addWidget(new EclipseExposureRowView(down, column));
  column->resize(420, column->sizeHint().height());
  column->show();
  keepLook(column, "exposure_rows");
}

}  // namespace
}  // namespace orvane::planning
