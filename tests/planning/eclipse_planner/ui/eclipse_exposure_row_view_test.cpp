/*
 * Checks what one row of the exposure table shows: cells for EV, shutter, aperture and ISO, an EV
 * range with a summary and a ladder of frames when a bracket is planned, or dashes while the body
 * is down. The tests fill an Inputs, build a new view for each state and read it through its text
 * accessors or through labels found by text or object name. One test measures the cells against
 * the titles of EclipseExposureTableHeader, and the last only saves a picture. The reference
 * single setting is shared state outside the inputs, so the test that turns it on also turns it
 * off.
 */
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/fitted_label.h"
#include "common/widgets/view_test_support.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Grabs the widget at the size it already has, so the caller must size it and lay it out first. A
// failed save() goes unnoticed.
void keepLook(QWidget* widget, const char* name) {
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

// The planned row the tests start from: it has a label but no dark end, bracket or sub-label, so a
// test adds just the parts it is about.
EclipseExposureRow sampleRow() {
  EclipseExposureRow row;
  row.time = base::DateTime::utc(2024, 4, 8, 18, 42, 38);
  // With one decimal this is written 12.0, so finding a 12.0 label also proves the rounding.
  row.ev = 11.97;
  row.exposure = {200, 5.6, 1.0 / 250, 0};
  row.label = "Partial 50 %";
  return row;
}

// Reads a label's colour back as the seven characters of #rrggbb, the form QColor::name() gives,
// so the two compare directly. It takes the first '#' in the sheet, so a selector by object name
// placed before the colour would be picked up instead. A sheet without '#' gives an empty string;
// the label itself must not be null.
QString colourOf(const QLabel* label) {
  const QString sheet = label->styleSheet();
  const auto at = sheet.indexOf(QLatin1Char('#'));
  return at < 0 ? QString() : sheet.mid(at, 7);
}

class EclipseExposureRowViewTest : public common::testing::ViewTest {};

TEST_F(EclipseExposureRowViewTest, TheFourCellsAndTheirHighlights) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  // The last two of the four flags are set, and the shutter and ISO cells take the accent colour
  // for them while the aperture keeps the plain one.
  EclipseExposureRowView::Inputs inputs{sampleRow(), false, {false, false, true, true}, nullptr};
  EclipseExposureRowView view(inputs, home);
  EXPECT_EQ(view.titleText(), QStringLiteral("Partial 50 %"));
  EXPECT_EQ(view.shutterText(), QStringLiteral("1/250"));
  EXPECT_EQ(view.apertureText(), QStringLiteral("f/5.6"));
  EXPECT_EQ(view.isoText(), QStringLiteral("200"));
  EXPECT_EQ(view.evRangeText(), QString());
  const auto labels = view.findChildren<QLabel*>();
  // Finds a cell by its exact text and returns null when no label has it. The labels belong to the
  // view, so the pointers last as long as it does.
  const auto find = [&](const QString& text) -> const QLabel* {
    for (const QLabel* l : labels)
      if (l->text() == text) return l;
    return nullptr;
  };
  ASSERT_NE(find(QStringLiteral("12.0")), nullptr);  // the EV with one decimal
  EXPECT_EQ(colourOf(find(QStringLiteral("12.0"))), colors.text.name());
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
  // Everything that could compete is switched on: the row is passed as the current one and
  // brackets are on with five shots. The first flag, body down, must win over all of it.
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
  // One dash each for EV, shutter, aperture and ISO.
  EXPECT_EQ(dashes, 4);
  EXPECT_NE(view.findChild<QLabel*>(QStringLiteral("eclipseRowDown")), nullptr);
  // The time stays readable while the body is down but is dimmed like the dashes.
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
  // The range replaces the separate cells, so their accessors give empty strings.
  EXPECT_EQ(view.shutterText(), QString());
  // Brackets on but nothing to bracket (no dark end): the cells.
  EclipseExposureRowView::Inputs plain{sampleRow(), false, {}, nullptr};
  // Turning brackets on is not enough: this row has no darkEv, so there is no span to spread the
  // frames over.
  plain.bracketsOn = true;
  plain.bracketShots = 5;
  EclipseExposureRowView cells(plain, home);
  EXPECT_EQ(cells.evRangeText(), QString());
  EXPECT_EQ(cells.shutterText(), QStringLiteral("1/250"));
  EXPECT_EQ(cells.bracketToggle(), nullptr);
  // A bracket of one frame: the cells too.
  plain.row.darkEv = 8;
  // The dark end is there now, but a single frame spans nothing, so neither a range nor a toggle
  // appears.
  plain.bracketShots = 1;
  EclipseExposureRowView single(plain, home);
  EXPECT_EQ(single.evRangeText(), QString());
  EXPECT_EQ(single.bracketToggle(), nullptr);
}

TEST_F(EclipseExposureRowViewTest, TheBracketSummaryTogglesTheLadderOfFrames) {
  EclipseExposureRow row = sampleRow();
  row.ev = 12;
  row.darkEv = 8;
  row.bracketBaseExposure = ExposureTriple{100, 8, 1.0 / 125, 0};
  // The ladder counts from this centre and not from the midpoint 10 between ev and darkEv. With
  // five frames 1 EV apart it runs from 12 + 2 = 14 down to 12 − 2 = 10.
  row.bracketCentreEv = 12;
  row.bracket = EclipseBracketSpec{5, 1.0, 4.0, true};
  int toggles = 0;
  int taps = 0;
  EclipseExposureRowView::Inputs inputs{row, false, {}, nullptr};
  inputs.bracketsOn = true;
  inputs.bracketShots = 5;
  // Both callbacks only count, which lets the test tell a click on the summary from a click on the
  // row.
  inputs.onToggleExpanded = [&] { ++toggles; };
  inputs.onTap = [&] { ++taps; };
  auto* closed = new EclipseExposureRowView(inputs, home);
  // The row needs a real size and must be shown before it is clicked, so that its children have
  // their places.
  closed->resize(420, closed->sizeHint().height());
  closed->show();
  ASSERT_NE(closed->bracketToggle(), nullptr);
  EXPECT_FALSE(closed->expanded());
  EXPECT_TRUE(closed->ladderLines().isEmpty());
  // The test catalogue echoes the key and its arguments.
  EXPECT_TRUE(closed->summaryText().startsWith("eclipse_exposure_bracket_plan")) << closed->summaryText().toStdString();
  // A tap on the summary toggles; it is not a tap on the row.
  QTest::mouseClick(closed->bracketToggle(), Qt::LeftButton);
  EXPECT_EQ(toggles, 1);
  // Qt passes a mouse event that a child ignores on to its parent, so a summary that did not
  // accept the click would be counted here as a tap on the row.
  EXPECT_EQ(taps, 0);
  // Half way across and 8 px below the top edge, the point lies on the row itself and not on the
  // summary.
  QTest::mouseClick(closed, Qt::LeftButton, {}, QPoint(closed->width() / 2, 8));
  EXPECT_EQ(taps, 1);
  delete closed;

  // The open state comes in through the inputs, so the test builds a second view instead of
  // relying on the click to open the first.
  inputs.expanded = true;
  EclipseExposureRowView open(inputs, home);
  ASSERT_TRUE(open.expanded());
  EXPECT_EQ(open.ladderLines(), (QStringList{"EV 14.0 · 1/500 · f/8 · ISO 100", "EV 13.0 · 1/250 · f/8 · ISO 100",
                                             "EV 12.0 · 1/125 · f/8 · ISO 100", "EV 11.0 · 1/60 · f/8 · ISO 100",
                                             "EV 10.0 · 1/30 · f/8 · ISO 100"}));
  // The reference single setting lists the row's own exposure first.
  common::setReferenceSingle(true);
  EclipseExposureRowView withSingle(inputs, home);
  // Switched off before the assertions, because a failing ASSERT leaves the test at once and would
  // otherwise leave the setting on for later tests.
  common::setReferenceSingle(false);
  // The five frames of the bracket and the reference single.
  ASSERT_EQ(withSingle.ladderLines().size(), 6);
  // The row's own exposure differs from the bracket's base of 1/125, f/8 and ISO 100 in every
  // part, so the two cannot be confused.
  EXPECT_TRUE(withSingle.ladderLines().front().endsWith("1/250 · f/5.6 · ISO 200"))
      << withSingle.ladderLines().front().toStdString();
  // Open but without the bracket's reference exposure: the summary alone.
  inputs.row.bracketBaseExposure.reset();
  EclipseExposureRowView noReference(inputs, home);
  EXPECT_NE(noReference.bracketToggle(), nullptr);
  // The inputs still ask for the open state, but without a base exposure there are no shutter
  // times to list, so the view reports itself closed.
  EXPECT_FALSE(noReference.expanded());
}

TEST_F(EclipseExposureRowViewTest, TheAppliedLineShowsOnlyWhenTheCameraDiffers) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  // Builds a camera setting whose shutter time is the planned 1/250 s times the ratio, with the
  // aperture as planned, so a case varies exposure time or ISO alone.
  const auto appliedAt = [](double ratio, std::int64_t iso = 200) {
    common::ExposureSetting applied;
    applied.iso = iso;
    applied.fNumber = 5.6;
    applied.shutterSeconds = ratio / 250;
    return applied;
  };
  EclipseExposureRowView::Inputs inputs{sampleRow(), false, {}, nullptr};
  EclipseExposureRowView none(inputs, home);
  // With no applied setting there is nothing to compare, and the line stays empty.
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
  // A difference that rounds to 0.0 EV is drawn in the good status colour, although the line is
  // shown.
  EXPECT_EQ(colourOf(line), colors.statusGood.name());
  inputs.applied = appliedAt(1, 400);  // one stop more sensitive than planned
  EclipseExposureRowView brighter(inputs, home);
  // The sign is that of the camera against the plan: ISO 400 over 200 is log2(2) = 1 stop more,
  // hence +1.0.
  EXPECT_EQ(brighter.appliedText().toStdString(), "1/250 · f/5.6 · ISO 400  +1.0 EV");
}

TEST_F(EclipseExposureRowViewTest, WithoutALabelTheTimeLineComesFirst) {
  EclipseExposureRow row = sampleRow();
  row.label.reset();
  EclipseExposureRowView view({row, false, {}, nullptr}, home);
  // Positions mean something only once the layout has run, so the view is sized and shown before
  // the label is measured.
  view.resize(400, view.sizeHint().height());
  view.show();
  const QLabel* time = view.findChild<QLabel*>(QStringLiteral("eclipseRowTime"));
  ASSERT_NE(time, nullptr);
  EXPECT_FALSE(view.findChildren<QLabel*>().isEmpty());
  // A top edge less than 12 px down shows that the missing title leaves no empty line above the
  // time.
  EXPECT_LT(time->mapTo(&view, QPoint(0, 0)).y(), 12);
}

TEST_F(EclipseExposureRowViewTest, TheTitleJoinsTheSubLabelAndTheAnchorRowIsMarked) {
  EclipseExposureRow row = sampleRow();
  row.subLabel = "background+moon";
  EclipseExposureRowView::Inputs inputs{row, false, {}, nullptr};
  inputs.marked = true;
  EclipseExposureRowView marked(inputs, home);
  EXPECT_EQ(marked.titleText().toStdString(), "Partial 50 % · background+moon");
  EXPECT_TRUE(marked.marked());
  EXPECT_NE(marked.findChild<QLabel*>(QStringLiteral("eclipseRowMarked")), nullptr);
  // The EV cell with one decimal.
  bool oneDecimal = false;
  for (const QLabel* l : marked.findChildren<QLabel*>()) oneDecimal = oneDecimal || l->text() == QStringLiteral("12.0");
  EXPECT_TRUE(oneDecimal);

  // No label: no title, even with a sub-label; unmarked: no dot.
  inputs.row.label.reset();
  inputs.marked = false;
  EclipseExposureRowView untitled(inputs, home);
  EXPECT_EQ(untitled.titleText(), QString());
  // The title label still exists without a label text and is hidden explicitly. isHidden() tells
  // this even though the view was not shown, whereas isVisible() would be false for every child.
  EXPECT_TRUE(untitled.findChild<QLabel*>(QStringLiteral("eclipseRowTitle"))->isHidden());
  EXPECT_EQ(untitled.findChild<QLabel*>(QStringLiteral("eclipseRowMarked")), nullptr);
  // A label without a sub-label stands alone.
  EclipseExposureRowView plain({sampleRow(), false, {}, nullptr}, home);
  EXPECT_EQ(plain.titleText().toStdString(), "Partial 50 %");
}

TEST_F(EclipseExposureRowViewTest, TheHeaderTitlesStandOverTheFourCells) {
  auto* column = new QWidget(home);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* header = new EclipseExposureTableHeader(column);
  layout->addWidget(header);
  // One row with a picture in its column, one without: the cells line up.
  auto* disc = new QWidget;
  // As wide as the picture column, so it fills that column exactly.
  disc->setFixedSize(54, 40);
  auto* withDisc = new EclipseExposureRowView({sampleRow(), false, {}, disc}, column);
  // A null picture must still reserve the column, or this row's cells would start further left
  // than the other's.
  auto* without = new EclipseExposureRowView({sampleRow(), false, {}, nullptr}, column);
  layout->addWidget(withDisc);
  layout->addWidget(without);
  column->resize(420, column->sizeHint().height());
  column->show();
  // The test messages echo their keys; no phase column.
  EXPECT_EQ(header->titles(), (QStringList{"EV", "text_shutter", "text_aperture", "text_iso"}));
  const auto titles = header->findChildren<common::FittedLabel*>(QStringLiteral("eclipseHeaderTitle"));
  ASSERT_EQ(titles.size(), 4);
  // Header titles and row cells have different parents, so both edges are mapped into the shared
  // column before they are compared.
  const auto left = [column](const QWidget* w) { return w->mapTo(column, QPoint(0, 0)).x(); };
  const auto right = [column](const QWidget* w) { return w->mapTo(column, QPoint(w->width(), 0)).x(); };
  // The leading space: the 54-px picture column and its 12-px gap, inside the row's margin.
  EXPECT_EQ(left(titles[0]), 18 + 66);
  for (const EclipseExposureRowView* row : {withDisc, without}) {
    std::vector<const QLabel*> cells;
    // The texts are in the order of the titles and differ from each other, and the break keeps one
    // label per text, so cells[i] belongs under titles[i].
    for (const QString& text : {QStringLiteral("12.0"), row->shutterText(), row->apertureText(), row->isoText()}) {
      for (const QLabel* l : row->findChildren<QLabel*>()) {
        if (l->text() == text) {
          cells.push_back(l);
          break;
        }
      }
    }
    // Stops here if a cell was not found, because the loop below indexes all four.
    ASSERT_EQ(cells.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(left(cells[i]), left(titles[i]), 1) << i << " " << left(cells[i]) << " " << left(titles[i]);
      EXPECT_NEAR(right(cells[i]), right(titles[i]), 1) << i << " " << right(cells[i]) << " " << right(titles[i]);
    }
    // The widths share 3 : 4 : 4 : 6.
    EXPECT_NEAR(static_cast<double>(cells[3]->width()) / cells[0]->width(), 2.0, 0.1);
    // Four shares against three give 1.33; the margin of 0.1 leaves room for widths in whole
    // pixels.
    EXPECT_NEAR(static_cast<double>(cells[1]->width()) / cells[0]->width(), 4.0 / 3, 0.1);
  }
}

TEST_F(EclipseExposureRowViewTest, TheLook) {
  auto* column = new QWidget(home);
  // Must match the #lookColumn selector below, which keeps the background on the column instead of
  // passing it to the rows inside.
  column->setObjectName(QStringLiteral("lookColumn"));
  column->setAttribute(Qt::WA_StyledBackground);
  column->setStyleSheet(QStringLiteral("#lookColumn { background: %1; }")
                            .arg(platform::ui::Theme::of(home).colors().background.name()));
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(new EclipseExposureTableHeader(column));
  EclipseExposureRowView::Inputs normal{sampleRow(), false, {false, false, false, true}, nullptr};
  layout->addWidget(new EclipseExposureRowView(normal, column));
  EclipseExposureRowView::Inputs current{sampleRow(), true, {false, true, false, false}, nullptr};
  current.row.label = "Totality begins";
  current.row.subLabel = "background+sun";
  current.marked = true;
  layout->addWidget(new EclipseExposureRowView(current, column));
  EclipseExposureRow bracketRow = sampleRow();
  bracketRow.darkEv = 8;
  bracketRow.bracketBaseExposure = bracketRow.exposure;
  EclipseExposureRowView::Inputs bracket{bracketRow, false, {}, nullptr};
  bracket.bracketsOn = true;
  bracket.bracketShots = 5;
  layout->addWidget(new EclipseExposureRowView(bracket, column));
  bracket.expanded = true;
  bracket.row.label = "Totality";
  layout->addWidget(new EclipseExposureRowView(bracket, column));
  EclipseExposureRowView::Inputs applied{sampleRow(), false, {}, nullptr};
  applied.row.label = "Diamond ring";
  // The optional has to hold a setting before its fields can be written through it.
  applied.applied = common::ExposureSetting{};
  applied.applied->iso = 400;
  applied.applied->fNumber = 5.6;
  // ISO 400 at 1/320 s against the planned ISO 200 at 1/250 s is log2(2 × 250/320), about 0.64 EV
  // brighter, so this row has an applied line to draw.
  applied.applied->shutterSeconds = 1.0 / 320;
  layout->addWidget(new EclipseExposureRowView(applied, column));
  EclipseExposureRowView::Inputs down{sampleRow(), false, {true, false, false, false}, nullptr};
  down.row.label = "Sunset";
  layout->addWidget(new EclipseExposureRowView(down, column));
  // The height is taken after the last row is added, and the width stays at 420 because keepLook
  // does not resize here.
  column->resize(420, column->sizeHint().height());
  column->show();
  keepLook(column, "exposure_rows");
}

}  // namespace
}  // namespace orvane::planning
