/*
 * Renders the card building blocks and the sky paintings into one page and saves pictures of it.
 * The fixture builds its own window, larger than the page needs at the sides, with a themed
 * background page as home. The test fills a column with controls and cards, lets time pass on the
 * test clock, saves the page, then opens the info sheet and saves again. Apart from whether the
 * files could be written, little is asserted: the result is meant to be looked at.
 */
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/net/issue_log.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/painters/daylight_strip_painter.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;
using platform::ui::Theme;

// A page filled with the theme's background, for the snapshots.
class BackgroundPage : public testing::SizedPage {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Theme::application().colors().background);
  }
};

// Moons of several phases over a lit disc, glows, labels and a strip.
class PaintingsPanel : public QWidget {
 public:
  QSize sizeHint() const override { return QSize(640, 250); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double phases[] = {0, 45, 90, 135, 180, 225, 270, 315};
    for (int i = 0; i < 8; ++i) {
      // Eight boxes of 70 px at a pitch of 78 px: the last spans 10 + 7 * 78 = 556 to 626, inside
      // the panel's 640.
      const QRectF box(10 + i * 78, 10, 70, 70);
      painter.save();
      // The moon painter gets just a size and draws from the origin, so the box corner is moved
      // there. The matching restore() brings back panel coordinates for the label.
      painter.translate(box.topLeft());
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xd8, 0xd4, 0xc8));
      // A radius of 0.475 * 70 = 33.25 leaves 1.75 px around the disc. It is the lit ground on
      // which the moon painter lays the shadow.
      painter.drawEllipse(QPointF(35, 35), 0.475 * 70, 0.475 * 70);
      // Odd positions, 45, 135, 225 and 315 degrees, get a soft terminator and the others a hard
      // one, so both kinds show in one picture.
      MoonPhasePainter{.phaseAngle = phases[i], .brightLimbAngle = 20, .terminatorSoftness = i % 2 ? 0.01 : 0,
                       .adjustShadowAlpha = true}
          .paint(painter, box.size());
      painter.restore();
      paintTextLabel(painter, this, QString::number(phases[i]) + QString::fromUtf8("°"), LabelAlignment::centre,
                     colors.dimText, box.center().x(), 92, 11);
    }
    paintGlow(painter, {60, 140}, 24);
    paintTextLabel(painter, this, "Sun", LabelAlignment::right, colors.text, 84, 140, 13);
    paintTextLabel(painter, this, "Venus", LabelAlignment::left, colors.text, 210, 140, 13);
    paintGlow(painter, {210, 140}, 6, Qt::white, QColor(255, 255, 255, 0));
    const DateTime start = DateTime::utc(2024, 6, 21, 3, 10);
    const DateTime end = DateTime::utc(2024, 6, 21, 9, 40);
    // Not undone, as the strip is drawn last. It spans 20 to 620 across and 160 to 230 down,
    // within the panel's 640 by 250.
    painter.translate(20, 160);
    DaylightStripPainter{.end = end,
                         .zoneSamples = {{start, start}},
                         .start = start,
                         .latitude = 47.4,
                         .longitude = 11.0,
                         .tickLabel = [](const DateTime& t) {
                           // Pads both parts to two digits, so 3:05 reads 03:05.
                           return QString("%1:%2").arg(t.hour(), 2, 10, QChar('0')).arg(t.minute(), 2, 10, QChar('0'));
                         }}
        .paint(painter, QSizeF(600, 70), this);
  }
};

class CardBlocksSnapshot : public testing::ViewTest {
 protected:
  // Does not call the base SetUp: the window, messages and navigator are made here instead, with
  // the window at 720 by 900 before the navigator copies its size.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(720, 900);
    testing::provideTestMessages(window.get(), testing::MissingKey::kEchoKey);
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    home = new BackgroundPage;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    // Settling is still possible here because no spinner exists yet; once the page is filled,
    // runTransitions() takes its place.
    settle();
  }
  // The spinners never settle: run the clock far enough for every transition.
  void runTransitions() {
    clock.advance(std::chrono::milliseconds(700));
    platform::drainMicrotasks();
    // Qt holds back deleteLater() until control returns to an event loop, so these deletions have
    // to be sent explicitly or old widgets would remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void snapshot(const QString& name) {
    const QString path = testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }
  IssueLog log;
};

TEST_F(CardBlocksSnapshot, RendersTheCardBuildingBlocksAndPaintings) {
  const auto& colors = Theme::application().colors();
  // Logged before the footer is built, so the footer has an issue to show from the start.
  log.addIssueWarning("Station offline");
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 8, 16, 8);
  column->addWidget(new SheetTitleBar("Tide forecast", [] {}));
  auto* pills = new QHBoxLayout;
  pills->addWidget(new DropdownPill({.label = "Sunrise", .onTap = [] {}, .leadingIcon = "wb_sunny"}));
  pills->addWidget(new DropdownPill({.label = "Disabled"}));
  // The long label with a stretch of 1 takes the width left by the other two pills and has to be
  // shortened in the middle.
  pills->addWidget(new DropdownPill({.label = "Observatory Road Car Park North Entrance", .onTap = [] {},
                                     .expand = true, .middleEllipsis = true}),
                   1);
  column->addLayout(pills);
  // The data time is relative to now, so the age is three hours on whatever day the test runs.
  auto* status = new DataStatusFooter(log, {.sourceName = "NOAA Tides & Currents", .cardTitle = "Tides",
                                            .dataTime = DateTime::now().add(Duration::hours(-3))});
  auto* controls = new QHBoxLayout;
  controls->addWidget(new PlayPauseButton({}, false));
  controls->addWidget(new PlayPauseButton({}, true, true));
  controls->addWidget(new LoadingSpinner());
  controls->addWidget(new RefreshButton({}, true));
  controls->addStretch();
  // The card takes widgets, not layouts, so the row of controls needs a widget to carry it.
  auto* controlsHolder = new QWidget;
  controlsHolder->setLayout(controls);
  column->addWidget(buildSectionCard(
      {buildEvenRow({new StatTile("High water", "14:32", colors.accent), new StatTile("Low water", "20:47", toQColor(currentPalette().moon)),
                     new StatTile("Range", "3.1 m", colors.text)}),
       new ToolDivider, new WarningWithFeedbackLink("Heights differ from the harbour gauge by more than 40 cm."),
       controlsHolder, status},
      {.title = "Tides", .infoText = "From the nearest station.", .icon = "waves"}));
  column->addWidget(buildSectionCard({new PaintingsPanel}, {.title = "Sky", .iconText = "VR"}));
  column->addStretch();
  page->setParent(home);
  page->setGeometry(home->rect());
  // Needed because a child added to a parent that is already visible stays hidden until it is
  // shown.
  page->show();
  runTransitions();
  // A second round gives another 700 ms to whatever the first one set going.
  runTransitions();
  snapshot("card_blocks");

  // Found by object name; the Tides card is the one given an infoText, so its button opens the
  // sheet.
  click(home->findChild<QAbstractButton*>("info"));
  runTransitions();
  snapshot("info_sheet");
}

}  // namespace
}  // namespace orvane::common
