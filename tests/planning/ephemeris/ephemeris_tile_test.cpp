/*
 * Checks the ephemeris tiles from the whole row down to the text inside one tile: folding,
 * highlighting, tapping, live values and messages first, then the colours, the fitting of a value
 * into its box and the folding band. The row tests place real widgets on the fixture's window and
 * take their tiles from fourTiles(), whose fixed order lets them address a tile by its index. The
 * remaining tests need no window and call the helpers directly. Text widths are measured with the
 * font in use, so the expectations do not depend on which fonts are installed.
 */
#include "planning/ephemeris/ui/ephemeris_tile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/ephemeris/ui/fitted_value_text.h"
#include "planning/ephemeris/ui/folding_band.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// With a counter, all four tiles add to the same one, so it must outlive them. Without it the
// tiles have no tap action.
std::vector<EphemerisTile> fourTiles(int* taps = nullptr) {
  std::vector<EphemerisTile> tiles;
  for (const char* key : {"ephemeris.astro.targets", "ephemeris.astro.meteors", "ephemeris.astro.comets",
                          "ephemeris.astro.eclipses"}) {
    EphemerisTile tile;
    tile.key = key;
    tile.title = QStringLiteral("Title");
    tile.value = QStringLiteral("21:45");
    tile.hint = QStringLiteral("tap to open");
    if (taps != nullptr) tile.tap = [taps] { ++*taps; };
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

class EphemerisTileTest : public common::testing::ViewTest {
 protected:
  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    // A picture that cannot be written marks the test as failed but lets it go on.
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }
};

TEST_F(EphemerisTileTest, RowFoldsWithThePanelLevel) {
  auto* row = new EphemerisTileRow(fourTiles(), std::nullopt, 0.5, window.get());
  row->setGeometry(0, 0, 400, row->heightForWidth(400));
  row->show();
  const int full = row->heightForWidth(400);
  // Guards the checks below: with a height near zero, half of it would match within the tolerance
  // whatever the row did.
  ASSERT_GT(full, 8);
  row->setPanelLevel(1.5);
  // The full height was measured at level 0.5. At 1.5 half of it is left and at 2 nothing; the
  // tolerance of one pixel lets an odd height such as 85 come out as 42 or 43.
  EXPECT_NEAR(row->heightForWidth(400), full / 2.0, 1.0);
  row->setPanelLevel(2);
  EXPECT_EQ(row->heightForWidth(400), 0);
  row->setPanelLevel(4);
  EXPECT_EQ(row->heightForWidth(400), 0);
}

TEST_F(EphemerisTileTest, HighlightedTileAndTapAction) {
  int taps = 0;
  auto* row = new EphemerisTileRow(fourTiles(&taps), std::string("ephemeris.astro.comets"), 0, window.get());
  row->setGeometry(0, 0, 400, row->heightForWidth(400));
  row->show();
  settle();
  ASSERT_EQ(row->tileViews().size(), 4u);
  // Compares the flag with the key on each tile, so a second highlighted tile fails as surely as a
  // missing one.
  for (const EphemerisTileView* view : row->tileViews()) {
    EXPECT_EQ(view->highlighted(), view->tile().key == "ephemeris.astro.comets") << view->tile().key;
  }
  // Taps a tile other than the highlighted one: the highlight has no say in which tile can be
  // tapped.
  click(row->tileViews()[1]);
  EXPECT_EQ(taps, 1);
  snapshot(row, QStringLiteral("ephemeris_tile_row_highlight"));
}

TEST_F(EphemerisTileTest, ATapThatReplacesTheTilesOfAShownRowShowsTheNewOnes) {
  EphemerisTileRow* row = nullptr;
  int rebuilds = 0;
  std::vector<EphemerisTile> tiles = fourTiles();
  for (EphemerisTile& tile : tiles) {
    // The row is captured by reference because it is created after its tiles. The action calls
    // setTiles() while the tapped tile is still handling the click, so the row must not pull that
    // tile away from under its own handler.
    tile.tap = [&row, &rebuilds] {
      ++rebuilds;
      std::vector<EphemerisTile> next = fourTiles();
      next[0].value = QStringLiteral("22:10");
      row->setTiles(std::move(next));
    };
  }
  row = new EphemerisTileRow(std::move(tiles), std::nullopt, 0, window.get());
  row->setGeometry(0, 0, 400, row->heightForWidth(400));
  row->show();
  settle();
  click(row->tileViews()[2]);
  // Lets work that was put off until after the click finish before the new tiles are examined.
  settle();
  EXPECT_EQ(rebuilds, 1);
  ASSERT_EQ(row->tileViews().size(), 4u);
  EXPECT_EQ(row->tileViews()[0]->tile().value, QStringLiteral("22:10"));
  // Qt leaves a child added to an already visible parent hidden until it is shown, so the new
  // tiles need their own show and a place in the layout.
  for (const EphemerisTileView* view : row->tileViews()) {
    EXPECT_TRUE(view->isVisible()) << view->tile().key;
    EXPECT_GT(view->height(), 0) << view->tile().key;
  }
}

TEST_F(EphemerisTileTest, LiveFlagSwitchesValueAndLookWithoutRebuild) {
  platform::ValueNotifier<bool> live(false);
  std::vector<EphemerisTile> tiles = fourTiles();
  tiles[0].live = &live;
  tiles[0].liveValue = QStringLiteral("LIVE");
  auto* row = new EphemerisTileRow(tiles, std::nullopt, 0, window.get());
  EphemerisTileView* view = row->tileViews()[0];
  EXPECT_EQ(view->shownValue(), QStringLiteral("21:45"));
  // There is no settle() before the checks: the tile must follow the notifier at once. The
  // unchanged pointer shows that the row kept its view.
  live.setValue(true);
  EXPECT_EQ(row->tileViews()[0], view);
  EXPECT_TRUE(view->live());
  EXPECT_EQ(view->shownValue(), QStringLiteral("LIVE"));
  EXPECT_EQ(view->valueText()->text(), QStringLiteral("LIVE"));
  live.setValue(false);
  EXPECT_EQ(view->valueText()->text(), QStringLiteral("21:45"));
}

TEST(EphemerisTileColors, LiveBeatsHighlightAndHintKeepsItsMix) {
  const QColor accent(Qt::green), text(Qt::white), dim(Qt::gray), bad(Qt::red);
  // Both flags are set here, and the live colour wins for value, title and border; the highlight
  // decides when the tile is not live.
  const EphemerisTileColors live = ephemerisTileColors(true, true, accent, text, dim, bad);
  EXPECT_EQ(live.value, bad);
  EXPECT_EQ(live.title, bad);
  EXPECT_EQ(live.border, bad);
  EXPECT_DOUBLE_EQ(live.borderWidth, 0.8);
  const EphemerisTileColors lit = ephemerisTileColors(false, true, accent, text, dim, bad);
  EXPECT_EQ(lit.value, accent);
  EXPECT_EQ(lit.title, accent);
  EXPECT_NE(lit.hint, accent);
  EXPECT_DOUBLE_EQ(lit.borderWidth, 1);
  const EphemerisTileColors plain = ephemerisTileColors(false, false, accent, text, dim, bad);
  EXPECT_EQ(plain.value, text);
  EXPECT_FALSE(plain.background);
  EXPECT_FALSE(plain.border);
}

TEST_F(EphemerisTileTest, MessageShownAloneEvenWithTheThreeLinesSet) {
  std::vector<EphemerisTile> tiles = fourTiles();
  // Title, value and hint stay set from fourTiles(), yet the tile makes no value text once it has
  // a message. Its neighbour still has one.
  tiles[2].message = QStringLiteral("Nothing ahead");
  auto* row = new EphemerisTileRow(tiles, std::nullopt, 0, window.get());
  EXPECT_EQ(row->tileViews()[2]->valueText(), nullptr);
  EXPECT_NE(row->tileViews()[1]->valueText(), nullptr);
}

QFont valueFont(double pixels) {
  QFont font = QApplication::font();
  // Sized in pixels, not points, so that the box sizes in the tests do not depend on the screen's
  // resolution. A fraction is cut off.
  font.setPixelSize(static_cast<int>(pixels));
  return font;
}

TEST(FittedValueText, OneLineTwoLinesAndEmptyBoxes) {
  const QFont font = valueFont(20);
  const FittedValueText clock(QStringLiteral("21:45"), font, Qt::white);
  const double natural = QFontMetricsF(font).horizontalAdvance(QStringLiteral("21:45"));
  {
    const auto fit = clock.fitFor(natural + 20, 40);
    EXPECT_EQ(fit.maxLines, 1);
    EXPECT_EQ(fit.font.pixelSize(), 20);
    // Text that fits is laid out over the whole box, not over its own width.
    EXPECT_DOUBLE_EQ(fit.layoutWidth, natural + 20);
  }
  {
    // 10 % too wide: a smaller size on one line, not squeezed.
    const auto fit = clock.fitFor(natural / 1.1, 40);
    EXPECT_EQ(fit.maxLines, 1);
    // pixelSize() is -1 for a font sized in points, so the real size is then asked from QFontInfo.
    const double size = fit.font.pixelSize() > 0 ? fit.font.pixelSize() : QFontInfo(fit.font).pixelSize();
    EXPECT_LT(QFontMetricsF(fit.font).horizontalAdvance(QStringLiteral("21:45")), natural / 1.1 + 0.5);
    // The bound is 0.82 * 20 - 1 = 15.4, so a size in whole pixels may go down to 16.
    EXPECT_GE(size, 0.82 * 20 - 1);
  }
  // A box with no width, an endless width or no height gives an empty fit instead of a font size
  // worked out from it.
  EXPECT_TRUE(clock.fitFor(0, 40).empty);
  EXPECT_TRUE(clock.fitFor(INFINITY, 40).empty);
  EXPECT_TRUE(clock.fitFor(100, 0).empty);
  // Latin text far too wide: two lines, wrapped at words, squeezed at most to 80 %.
  const FittedValueText words(QStringLiteral("Very long sky object name here"), font, Qt::white);
  const auto fit = words.fitFor(120, 60);
  EXPECT_EQ(fit.maxLines, 2);
  EXPECT_LE(fit.lines.size(), 2);
  // Squeezing to 80 % lets the text be laid out wider than its box: up to 120 / 0.8 = 150 pixels.
  // The tiny addend absorbs rounding.
  EXPECT_LE(fit.layoutWidth, 120 / 0.8 + 1e-9);
  EXPECT_EQ(words.toolTip(), words.text());
}

// One long word in boxes narrower than it: squeezed whole on one line or cut
// with "…", never broken inside the word.
TEST(FittedValueText, ALongWordIsNeverBrokenInside) {
  const QFont font = valueFont(20);
  const QString word = QStringLiteral("Sternenhimmel");
  const FittedValueText value(word, font, Qt::white);
  const double natural = QFontMetricsF(font).horizontalAdvance(word);
  for (const double share : {0.9, 0.7, 0.5, 0.3}) {
    SCOPED_TRACE(share);
    // A height of 60 was enough for two lines in the test above, so the single line comes from the
    // word itself and not from a lack of room.
    const auto fit = value.fitFor(natural * share, 60);
    ASSERT_EQ(fit.lines.size(), 1);
    const QString& line = fit.lines.front();
    // Without its last character, the "…", a cut line has to be the beginning of the word.
    EXPECT_TRUE(line == word || (line.endsWith(QStringLiteral("…")) && word.startsWith(line.chopped(1)))) << line.toStdString();
  }
}

TEST(FittedValueText, BreaksIdeographsIntoBalancedLines) {
  const QFont font = valueFont(20);
  const QString text = QStringLiteral("天文观测摄影计划");
  const double one = QFontMetricsF(font).horizontalAdvance(QStringLiteral("天"));
  // Five characters fit on a line, so filling the first one would split the eight into 5 and 3.
  // The balanced break gives 4 and 4.
  const QString broken = breakTwoLineText(text, font, one * 5);
  EXPECT_EQ(broken, QStringLiteral("天文观测\n摄影计划"));
  // Text in Latin letters comes back without a break even for 10 pixels, as it is wrapped at words
  // elsewhere.
  EXPECT_EQ(breakTwoLineText(QStringLiteral("Milky Way core"), font, 10), QStringLiteral("Milky Way core"));
}

TEST(FoldingBand, HeightAndOpacityFollowTheFraction) {
  auto* child = new QWidget;
  child->setFixedHeight(40);
  FoldingBand band(child, 0.5);
  EXPECT_EQ(band.heightForWidth(100), 20);
  // Fractions outside 0 to 1 are clamped: 2 gives the child's full 40 pixels and -1 gives 0.
  band.setFraction(2);
  EXPECT_EQ(band.heightForWidth(100), 40);
  band.setFraction(-1);
  EXPECT_EQ(band.heightForWidth(100), 0);
  // Checked at fraction 0, where the folded child must not catch clicks.
  EXPECT_TRUE(child->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace orvane::planning
