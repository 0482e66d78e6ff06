/*
 * Checks the text helpers and small widgets that cards share, then draws a page of them to image
 * files. The text tests pass in the present moment or a fitting rule, so their results depend on
 * neither the running clock nor a font. The widget tests build their own host window and give it
 * test messages before adding children. The snapshot goes through the process-wide glass setting,
 * once off and once on, and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "common/settings/argb_color_qt.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/controls/middle_ellipsis_text.h"
#include "common/widgets/controls/check_option_row.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/section_caption.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/controls/styled_label.h"
#include "common/widgets/painters/rise_set_glyph.h"
#include "common/widgets/test_messages.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;

TEST(CardElements, ElapsedTextOnlyBeyondTheThreshold) {
  // A fixed moment, so the ages below come out the same on every run.
  const DateTime now = DateTime::utc(2024, 5, 1, 12);
  EXPECT_EQ(elapsedTextIfOlder(std::nullopt, Duration::minutes(5), "en", now), std::nullopt);
  // The age must be greater than the threshold: 5 minutes against a threshold of 5 gives no text,
  // while the 90 minutes below give "1h 30m".
  EXPECT_EQ(elapsedTextIfOlder(now.add(Duration::minutes(-5)), Duration::minutes(5), "en", now), std::nullopt)
      << "exactly the threshold";
  EXPECT_EQ(elapsedTextIfOlder(now.add(Duration::minutes(-90)), Duration::minutes(5), "en", now), "1h 30m");
}

TEST(CardElements, SavedDataBadgeCountsAtLeastOneMinute) {
  QWidget host;
  testing::provideTestMessages(&host);
  const DateTime now = DateTime::now();
  // Ten seconds are zero whole minutes, which the badge raises to "1m". Three hours come out as
  // "3h", with no minutes part.
  auto* fresh = new SavedDataBadge(now.add(Duration::seconds(-10)), &host);
  auto* old = new SavedDataBadge(now.add(Duration::hours(-3)), &host);
  // The same moment that dated the badges is passed in, so time spent between the lines cannot
  // change the age.
  EXPECT_EQ(fresh->text(now), QString::fromUtf8("Saved data · 1m old"));
  EXPECT_EQ(old->text(now), QString::fromUtf8("Saved data · 3h old"));
}

TEST(CardElements, MiddleEllipsisKeepsBothEnds) {
  const QString label = "Observatory Road Car Park North Entrance";
  // Stands in for a width measurement: a text fits when it has at most n characters.
  // middleEllipsis() just asks this question about candidate texts and knows nothing of fonts.
  auto shorterThan = [](int n) { return [n](const QString& s) { return s.size() <= n; }; };
  // The label has 40 characters, so a limit of 20 forces a cut. The limit covers the ellipsis too,
  // since the rule is asked about the finished text.
  const QString cut = middleEllipsis(label, shorterThan(20));
  EXPECT_LE(cut.size(), 20);
  EXPECT_TRUE(cut.startsWith("Obs")) << cut.toStdString();
  EXPECT_TRUE(cut.endsWith("nce")) << cut.toStdString();
  EXPECT_TRUE(cut.contains(QString::fromUtf8("…")));
  EXPECT_EQ(middleEllipsis(label, shorterThan(100)), label) << "fits whole";
  // The lower bound: even the ellipsis alone breaks a limit of 0, yet it is what comes back, so a
  // caller does not get an empty label.
  EXPECT_EQ(middleEllipsis(label, shorterThan(0)), QString::fromUtf8("…")) << "nothing fits";
}

TEST(CardElements, BusyRefreshButtonTakesNoTapsAndHasNoTooltip) {
  for (const bool busy : {false, true}) {
    QWidget host;
    testing::provideTestMessages(&host);
    int presses = 0;
    auto* refresh = new RefreshButton([&] { ++presses; }, busy, &host);
    // The window has to be shown before the click, because windowHandle() is null until the native
    // window exists.
    host.show();
    // The click goes to the window at the button's place and not to the inner button, because in
    // the busy state there is no inner button to send it to.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, refresh->geometry().center());
    EXPECT_EQ(presses, busy ? 0 : 1);
    // While busy, button() is null. The tooltip is therefore read only in the idle case below.
    EXPECT_EQ(refresh->button() == nullptr, busy);
    if (!busy) {
      EXPECT_EQ(refresh->button()->toolTip(), "Refresh");
    }
  }
}

// Renders the shared elements on a themed page into PNG files beside the test
// program (common_view_snapshots/), for a person to look at.
TEST(CardElements, SnapshotOfTheSharedElements) {
  const QString folder = QCoreApplication::applicationDirPath() + "/common_view_snapshots";
  QDir().mkpath(folder);
  // The glass setting is one object for the whole process, so values left by earlier tests are
  // dropped before the pictures are drawn.
  GlassChromeSettings::instance().resetForTesting();
  for (const bool glass : {false, true}) {
    GlassChromeSettings::instance().setEnabled(glass);
    // Runs whatever the setting change put in the microtask queue before the colours are read and
    // the widgets are built.
    platform::drainMicrotasks();
    const auto& colors = platform::ui::Theme::application().colors();
    QWidget window;
    testing::provideTestMessages(&window);
    window.resize(520, 640);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colors.background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // A striped backdrop so the glass shows what it blurs.
    auto* stripes = new QWidget(&window);
    // Covers the whole window and is created before the card, so as the older sibling it lies
    // beneath it.
    stripes->setGeometry(0, 0, 520, 640);
    stripes->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1b3a6b, stop:0.5 #b9722a, stop:1 #0c1430);");

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(new SectionCaption("Section caption"));
    auto* tiles = new QHBoxLayout;
    const QColor sun = toQColor(currentPalette().sun);
    const QColor moon = toQColor(currentPalette().moon);
    // The Sun and Moon tiles take their colours from the saved palette, the third from the theme's
    // status colours, so a mismatch between the two sources can be seen side by side.
    tiles->addWidget(new StatTile("Sunrise", "05:42", sun));
    tiles->addWidget(new StatTile("Moon", "38 %", moon));
    tiles->addWidget(new StatTile("Cloud", "12 %", colors.statusGood));
    column->addLayout(tiles);
    auto* row = new QHBoxLayout;
    row->addWidget(new PriorityStars(3));
    row->addWidget(new ThreeStarRating(1, colors.accent));
    row->addWidget(new EndpointCountChip("Warnings", 2));
    // The idle and the busy form next to each other. The empty callback is enough here, as nothing
    // is clicked.
    row->addWidget(new RefreshButton({}, false));
    row->addWidget(new RefreshButton({}, true));
    row->addWidget(new RiseSetGlyph({RiseSetGlyphBody::sun, false, sun}, 28));
    row->addWidget(new RiseSetGlyph({RiseSetGlyphBody::moon, true, moon}, 28));
    row->addWidget(new RiseSetGlyph({RiseSetGlyphBody::star, false, colors.text}, 28));
    column->addLayout(row);
    column->addWidget(new CheckOptionRow("Show the Milky Way core", true));
    column->addWidget(new CheckOptionRow("Show satellites", false));
    column->addWidget(new SavedDataBadge(DateTime::now().add(Duration::hours(-5))));
    column->addWidget(new IssueLogDotRow({DateTime::now(), CardSeverity::error, "Forecast service timed out"}));
    column->addWidget(new RequestLogRow("cloud_download", colors.accent, DateTime::now(), "Tide table", "120 ms"));
    auto* field = new QLineEdit("Munich, Marienplatz");
    // Changes the field in place, and the same pointer goes into the column afterwards.
    withClearButtonDecoration(field);
    column->addWidget(field);
    auto* toolbar = new GlassToolbar(Qt::Horizontal);
    toolbar->addButton(new RoundIconButton("layers", {}, {}));
    toolbar->addButton(new RoundIconButton("my_location", {}, RoundIconButton::Style{.selected = true}));
    toolbar->addButton(new RoundIconButton("photo_camera", {}, RoundIconButton::Style{.background = colors.accent, .foreground = colors.accentInk}));
    column->addWidget(toolbar, 0, Qt::AlignLeft);
    auto* label = new StyledLabel("Zugspitze 2962 m", TextStyle{platform::ui::Theme::application().font(1.15, 700), Qt::white}, true);
    column->addWidget(label);
    // Takes up the spare height at the bottom, so the rows above keep their natural heights.
    column->addStretch();
    auto* card = buildRoundedCard(content, &window);
    // In the 520 by 640 window this leaves a 10 px strip of stripes at the left, right and bottom.
    card->setGeometry(10, 0, 500, 630);
    window.show();
    // The panels sit at different depths, so all descendants are walked and the glass ones picked
    // out by their type. This comes after show(), when the layouts have placed them, and before
    // the grab, so the picture holds the refreshed backdrops.
    for (auto* panel : window.findChildren<QWidget*>()) {
      if (auto* glassPanel = dynamic_cast<platform::ui::GlassPanel*>(panel)) glassPanel->refreshBackdrop();
    }
    const QString path = folder + (glass ? "/shared_elements_glass.png" : "/shared_elements.png");
    // The test fails only if a file cannot be written; the picture is not compared with anything.
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  }
  // Leaves the shared setting as it was reset at the start, with its queued work run, so the glass
  // pass does not leak into later tests.
  GlassChromeSettings::instance().resetForTesting();
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::common
