/*
 * Tests the folding panel that stacks a header, the time row, the position section and the slider
 * row. Plain coloured sections of known height stand in the process-wide section table, so the box
 * heights show exactly how much of each is revealed. The host side is played by the tests: they
 * hand over level and slider position, then resize the panel to the height it asks for. Mode, step
 * and tools page changes reach the panel through the microtask queue and need a drain before a
 * check. Pointer tests send mouse and touch events to child widgets and watch what the panel makes
 * of them.
 */
#include "home/date_time/ui/date_time_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include "common/context/planning_context.h"
#include "common/context/time_scrubbing_active.h"
#include "common/l10n/message_lookup.h"
#include "common/state/tools_page_open.h"
#include "home/date_time/ui/panel_edge_shade.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/grab_bar.h"
#include "home/date_time/ui/panel_header.h"
#include "home/date_time/ui/titled_tool_header.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"

namespace orvane::home {
namespace {

// A section of a known height, filled with one colour and named.
class FixedSection : public QWidget {
 public:
  FixedSection(QString name, int height, QColor color, QWidget* parent)
      : QWidget(parent), name_(std::move(name)), height_(height), color_(color) {
    setObjectName(name_);
  }
  // The panel's height sums below rest on this height; the width of 200 is only a hint.
  QSize sizeHint() const override { return {200, height_}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, name_);
  }

 private:
  QString name_;
  int height_;
  QColor color_;
};

DateTimePanelSections::Factory section(const char* name, int height, QColor color) {
  // Runs later, when a panel is built, so it copies its values. The name is copied as a pointer,
  // which is fine for string literals as passed here.
  return [=](DateTimePanelState&, QWidget* parent) { return new FixedSection(name, height, color, parent); };
}

QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/date_time_panel_snapshots");
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// Only for a widget that carries an opacity effect: the cast is unchecked, and without an effect
// the pointer is null.
double opacityOf(QWidget* widget) {
  return static_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect())->opacity();
}

class DateTimePanelTest : public ::testing::Test {
 protected:
  // The four heights differ, so a box height also tells which section is inside.
  DateTimePanelTest() {
    sections.timeRow = section("time row", 40, QColor("#35507a"));
    sections.positionReadouts = section("readouts", 120, QColor("#3c6e4f"));
    sections.calendarPages = section("calendar pages", 150, QColor("#6e4f3c"));
    sections.sliderRow = section("slider row", 60, QColor("#5a3c6e"));
  }
  // Empties the process-wide table and closes the tools page for the next test. The drain delivers
  // the resulting notification here, while the window and panel members still exist.
  ~DateTimePanelTest() override {
    dateTimePanelSections() = {};
    common::ToolsPageOpen::instance().clear();
    platform::drainMicrotasks();
  }

  // The panel under a window of `height`, `width` wide, at `level`.
  DateTimePanel& show(double level, double sliderHide = 0, int width = 420, int height = 800) {
    // Must come before the panel is made, which takes its sections from this table.
    dateTimePanelSections() = sections;
    // A second call in one test destroys the earlier window together with its panel, so references
    // returned before are no longer valid.
    window = std::make_unique<QWidget>();
    window->resize(width, height);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    DatePanelCallbacks callbacks{.handleTap = [this] { ++taps; }};
    panel = new DateTimePanel(std::move(callbacks), window.get(), &slider);
    place(level, sliderHide);
    window->show();
    return *panel;
  }

  // Plays the host's part when the level changes: values first, then the geometry, since the
  // height asked for depends on the values.
  void place(double level, double sliderHide = 0) {
    panel->setHostValues({.level = level, .position = sliderHide});
    panel->setGeometry(0, 0, window->width(), panel->heightForWidth(window->width()));
  }

  DateTimePanelSections sections;
  // Declared before `window`, so it outlives the panel that holds a pointer to it.
  TimeSliderState slider;
  std::unique_ptr<QWidget> window;
  DateTimePanel* panel = nullptr;
  int taps = 0;
};

TEST_F(DateTimePanelTest, SectionsAreRevealedByTheLevelAndTheSliderPosition) {
  struct Case {
    double level;
    double sliderHide;
    int timeRow, position, sliderRow, separator;
  };
  show(4);
  // The position section unfolds between levels 4 and 3 and the slider row between 3 and 2, the
  // latter scaled by how far it is not hidden. At 3.5 half of 120 gives 60; at level 0 with the
  // row half hidden, 60 * 0.5 gives 30. The cases run on one panel, so values from the level
  // before must not linger.
  for (const Case& c : {
           Case{4, 0, 40, 0, 0, 0},
           Case{3.5, 0, 40, 60, 0, 0},
           Case{3, 0, 40, 120, 0, 0},
           Case{2, 0, 40, 120, 60, 0},
           Case{2, 1, 40, 120, 0, 0},
           Case{0.5, 1, 40, 120, 0, 12},
           Case{0, 0.5, 40, 120, 30, 12},
       }) {
    place(c.level, c.sliderHide);
    EXPECT_EQ(panel->timeRowBox()->height(), c.timeRow) << c.level << "/" << c.sliderHide;
    EXPECT_EQ(panel->positionBox()->height(), c.position) << c.level << "/" << c.sliderHide;
    EXPECT_EQ(panel->sliderBox()->height(), c.sliderRow) << c.level << "/" << c.sliderHide;
    EXPECT_EQ(panel->separatorBand()->height(), c.separator) << c.level << "/" << c.sliderHide;
  }
  place(3.5);
  // The opacity follows the same fraction as the height: 0.5 at level 3.5.
  EXPECT_DOUBLE_EQ(opacityOf(panel->positionSection()), 0.5);
  EXPECT_EQ(panel->positionSection()->height(), 120) << "the section keeps its height and is clipped";
  EXPECT_EQ(panel->timeRowBox()->objectName(), "home.datetime.time_row");
  EXPECT_EQ(panel->positionBox()->objectName(), "home.datetime.position");
  EXPECT_EQ(panel->sliderBox()->objectName(), "home.datetime.slider");
}

TEST_F(DateTimePanelTest, ThePanelIsAsTallAsItsContentAndNeverTallerThanTheWindow) {
  show(4);
  // Insets 8 + 2 above the 3 px header, 6 below it, the time row, 10 at the bottom.
  EXPECT_EQ(panel->heightForWidth(420), 8 + 2 + 3 + 6 + 40 + 10);
  place(2);
  // 259 px in all. Compared with level 4 this adds a gap of 8 before the 120 px section and a gap
  // of 2 before the 60 px slider row.
  EXPECT_EQ(panel->heightForWidth(420), 8 + 2 + 3 + 6 + 40 + 8 + 120 + 2 + 60 + 10);
  // The content still wants 259 px, but the window is only 150 high, and that is the limit.
  show(2, 0, 420, 150);
  EXPECT_EQ(panel->heightForWidth(420), 150);
  EXPECT_EQ(panel->timeRowBox()->x(), DateTimePanel::kSideInset);
  EXPECT_EQ(panel->timeRowBox()->width(), 420 - 2 * DateTimePanel::kSideInset);
}

TEST_F(DateTimePanelTest, EmptySlotsTakeNoRoom) {
  sections = {};
  show(0);
  EXPECT_EQ(panel->timeRow(), nullptr);
  EXPECT_EQ(panel->positionSection(), nullptr);
  EXPECT_EQ(panel->sliderRow(), nullptr);
  // What is left is 51 px: the header with its insets, the 12 px separator band, the gaps of 8 and
  // 2, and the bottom inset. The gaps do not depend on a section being there.
  EXPECT_EQ(panel->heightForWidth(420), 8 + 2 + 3 + 6 + 12 + 8 + 2 + 10);
}

TEST_F(DateTimePanelTest, ThePositionSectionFollowsTheSliderMode) {
  show(3);
  EXPECT_EQ(panel->positionSection()->objectName(), "readouts");
  // This pointer is set only while the calendar pages are shown, so it must be null beside the
  // readouts.
  EXPECT_EQ(panel->state().calendarPagesArea, nullptr);
  slider.setSliderModeValue(SliderMode::month);
  platform::drainMicrotasks();
  EXPECT_EQ(panel->positionSection()->objectName(), "calendar pages");
  EXPECT_EQ(panel->state().calendarPagesArea, panel->positionSection());
  // The box takes the height of the new section, 150 instead of 120, without a new call of
  // place().
  EXPECT_EQ(panel->positionBox()->height(), 150);
  slider.setSliderModeValue(SliderMode::second);
  platform::drainMicrotasks();
  EXPECT_EQ(panel->positionSection()->objectName(), "readouts");
}

TEST_F(DateTimePanelTest, ATapOnTheHandleReachesTheHostAndPressesTheBarBriefly) {
  show(2);
  QWidget* handle = panel->handleArea();
  EXPECT_EQ(handle->size(), DateTimePanel::kHandleArea);
  // The handle is centred: a 160 px area in 420 px starts at 130.
  EXPECT_EQ(handle->x(), (420 - 160) / 2);
  QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(80, 4));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(panel->state().handlePressed);
  EXPECT_TRUE(panel->header()->bar()->pressed());
  // The bar lets go by itself a moment after the click. The wait ends as soon as it does; 30
  // seconds is only the upper limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->header()->bar()->pressed(); }, 30000));
}

TEST_F(DateTimePanelTest, TheGrabBarGlowsWhileThePanelIsFolded) {
  show(4);
  // The level given by the host stays at 4 for the whole test, so the changes seen below come from
  // the slider state alone.
  slider.setTimeScaleStep(4);
  platform::drainMicrotasks();
  EXPECT_TRUE(panel->header()->bar()->folded());
  slider.setTimeScaleStep(1);
  platform::drainMicrotasks();
  EXPECT_FALSE(panel->header()->bar()->folded());
  slider.setTimeSliderPosition(0.5);
  platform::drainMicrotasks();
  EXPECT_TRUE(panel->header()->bar()->folded()) << "the slider row half hidden";
}

TEST_F(DateTimePanelTest, AnOpenToolsPageTurnsTheHeaderIntoItsTitleRow) {
  show(1);
  EXPECT_FALSE(panel->header()->showsToolsPage());
  int closes = 0;
  // The close callback only counts and leaves the page open, so the buttons stay there for the
  // further clicks. It refers to a local variable, which is why the page is cleared before the
  // test ends.
  common::ToolsPageOpen::instance().open({.title = "Tide search", .close = [&] { ++closes; }});
  platform::drainMicrotasks();
  ASSERT_TRUE(panel->header()->showsToolsPage());
  // The title row is taller than the bare bar, so the panel is laid out again before the header is
  // measured.
  place(1);
  EXPECT_GE(panel->header()->height(), PanelHeader::kToolsRowHeight);
  auto* middle = dynamic_cast<TitledToolHeader*>(panel->header()->toolsPageMiddle());
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(static_cast<HeaderTitleText*>(middle->title())->text(), "Tide search");
  auto* close = panel->header()->findChild<QToolButton*>("toolsPageClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), "Close");
  close->click();
  EXPECT_EQ(closes, 1);
  // The back is offered to the home page first.
  bool homeTakesBack = true;
  // True means that the home page has dealt with the step back and the tools page stays; false
  // passes it on to the page's close callback.
  PanelHeader::setBackHandling([&] { return homeTakesBack; });
  auto* back = panel->header()->findChild<QToolButton*>("toolsPageBack");
  back->click();
  EXPECT_EQ(closes, 1) << "an inner page stepped back";
  homeTakesBack = false;
  back->click();
  EXPECT_EQ(closes, 2);
  // The handler is shared by all headers and refers to a local variable here, so it is removed
  // before the test ends.
  PanelHeader::setBackHandling({});
  QTest::mouseClick(middle->title(), Qt::LeftButton);
  // The default profile has 0 as its smallest stop.
  EXPECT_EQ(slider.scaleStep(), 0) << "the title opens the panel as far as the profile allows";
  common::ToolsPageOpen::instance().clear();
  platform::drainMicrotasks();
  EXPECT_FALSE(panel->header()->showsToolsPage());
}

TEST_F(DateTimePanelTest, ALongTitleTakesTwoLinesAndANarrowHeaderOnlyTheBar) {
  HeaderTitleText title(QStringLiteral("Alignment results for the Milky Way core over the eastern ridge tonight"));
  const QStringList lines = title.shownLines(160);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
  auto* bar = new GrabBar(Qt::gray, 0, 0.08);
  TitledToolHeader header(new HeaderTitleText(QStringLiteral("Tides")), bar, {});
  // Qt holds back resize events for hidden widgets, so the header is shown first and lays itself
  // out at each resize.
  header.show();
  header.resize(27, 36);
  EXPECT_FALSE(header.title()->isVisibleTo(&header));
  // With no room for the title, the bar gets the full 27 px.
  EXPECT_EQ(bar->width(), 27);
  header.resize(200, 36);
  EXPECT_TRUE(header.title()->isVisibleTo(&header));
  EXPECT_EQ(bar->x(), header.title()->width() + 10);
}

TEST_F(DateTimePanelTest, AHorizontalPinchOverThePositionSectionChangesTheSliderMode) {
  show(2);
  // Static, so one touch device is registered and used for the whole run.
  static QPointingDevice* touchscreen = QTest::createTouchDevice();
  QWidget* target = panel->positionBox();
  // Each statement is one touch event: the temporary sequence sends its points when it is
  // destroyed at the semicolon. The fingers start 100 px apart and end 220 px apart, all at one
  // height, which makes the pinch horizontal.
  QTest::touchEvent(target, touchscreen).press(0, QPoint(100, 50)).press(1, QPoint(200, 50));
  EXPECT_TRUE(panel->state().horizontalPinch);
  QTest::touchEvent(target, touchscreen).move(0, QPoint(60, 50)).move(1, QPoint(240, 50));
  QTest::touchEvent(target, touchscreen).move(0, QPoint(40, 50)).move(1, QPoint(260, 50));
  QTest::touchEvent(target, touchscreen).release(0, QPoint(40, 50)).release(1, QPoint(260, 50));
  platform::drainMicrotasks();
  EXPECT_EQ(slider.sliderMode(), SliderMode::minute) << "spreading the fingers makes the unit finer";
  // Both releases must be seen, or a finger would still count as down at the next gesture.
  EXPECT_TRUE(panel->state().pointers.empty());
}

// The panel follows the pointers pressed on itself or its children, seen
// through its application-wide filter, and no others.
TEST_F(DateTimePanelTest, OnlyPointersPressedWithinThePanelAreFollowed) {
  show(2);
  QWidget outside(window.get());
  // This widget lies over the panel's top left corner but is a child of the window, so the test
  // shows that parentage decides and not the place of the press.
  outside.setGeometry(0, 0, 20, 20);
  outside.show();
  QTest::mousePress(&outside, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(panel->state().pointers.empty()) << "a press outside the panel";
  QTest::mouseRelease(&outside, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(panel->positionBox(), Qt::LeftButton, {}, QPoint(10, 10));
  // The mouse is followed under the pointer number 0.
  EXPECT_TRUE(panel->state().pointers.contains(0)) << "a press on a child of the panel";
  QTest::mouseRelease(panel->positionBox(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(panel->state().pointers.empty());
}

TEST_F(DateTimePanelTest, PicturesAtEachLevel) {
  for (const double level : {4.0, 3.0, 2.0, 0.0}) {
    show(level);
    const QString path = snapshotPath(QStringLiteral("panel_level_%1").arg(level));
    EXPECT_TRUE(panel->grab().save(path)) << path.toStdString();
  }
  // Opened before the panel is built, so the picture shows a panel that finds the page already
  // open.
  common::ToolsPageOpen::instance().open({.title = "Sky search results"});
  platform::drainMicrotasks();
  show(1);
  EXPECT_TRUE(panel->grab().save(snapshotPath("panel_tools_page")));
}

TEST_F(DateTimePanelTest, DragsOnTheTimeRowAndThePositionSectionReachTheStripOrTheHandle) {
  struct Case {
    const char* name;
    bool onTimeRow;
    QPoint move;
    int handleDrags;  // forwarded to the host as handle drags
    int sliderDrags;  // forwarded to the host as slider-row drags
    bool scrubbing;   // the time is scrubbed
  };
  // The main direction of the first movement decides. Sideways scrubs the time on either section;
  // upright drags go to the host, as handle drags from the time row and as slider-row drags from
  // the position section.
  const Case cases[] = {
      {"time row, sideways", true, {80, 4}, 0, 0, true},
      {"time row, down", true, {3, 60}, 1, 0, false},
      {"position section, sideways", false, {-90, 5}, 0, 0, true},
      {"position section, up", false, {2, -70}, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int handleDrags = 0, handleEnds = 0, sliderDrags = 0, sliderEnds = 0;
    dateTimePanelSections() = sections;
    // Built by hand and not with show(), because this test needs the drag callbacks. They refer to
    // counters of this round, so the window is reset before the round ends.
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    DatePanelCallbacks callbacks{.levelDragStart = [&] { ++handleDrags; },
                                 .levelDragEnd = [&](std::optional<double>) { ++handleEnds; },
                                 .positionDragStart = [&] { ++sliderDrags; },
                                 .positionDragEnd = [&](std::optional<double>) { ++sliderEnds; }};
    panel = new DateTimePanel(std::move(callbacks), window.get(), &slider);
    place(2);
    window->show();
    common::timeScrubbingActive().setValue(false);
    QWidget* box = c.onTimeRow ? panel->timeRowBox() : panel->positionBox();
    // Finds the section inside the box, so the press lands on a child and the panel has to notice
    // it from there.
    QWidget* target = box->childAt(box->width() / 2, box->height() / 2);
    ASSERT_NE(target, nullptr);
    const QPoint from(target->width() / 2, target->height() / 2);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    // Six small steps resemble a real drag and let the panel settle the direction on the way.
    // Multiplying before dividing makes the last step land exactly on the end point.
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(target, from + c.move * i / 6, 5);
    // Read while the button is still down, since the release ends the drag.
    const bool scrubbingDuringDrag = common::timeScrubbingActive().value();
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + c.move, 5);
    platform::drainMicrotasks();
    EXPECT_EQ(handleDrags, c.handleDrags);
    // The expected count serves for starts and ends alike: a drag that was never forwarded must
    // not report an end.
    EXPECT_EQ(handleEnds, c.handleDrags) << "every forwarded drag ends";
    EXPECT_EQ(sliderDrags, c.sliderDrags);
    EXPECT_EQ(sliderEnds, c.sliderDrags);
    EXPECT_EQ(scrubbingDuringDrag, c.scrubbing);
    EXPECT_FALSE(panel->state().stripDragMode.has_value());
    window.reset();
  }
  common::timeScrubbingActive().setValue(false);
  // Scrubbing has moved the planning time of the whole process, so it is taken back for the tests
  // that follow.
  common::setPlanningTime(std::nullopt, false);
}

// A section whose whole area is one control that counts its taps.
class TapCounter : public QWidget {
 public:
  TapCounter(int* taps, QWidget* parent) : QWidget(parent), taps_(taps) {}
  QSize sizeHint() const override { return {200, 120}; }

 protected:
  // Accepting the press keeps Qt from passing it on to the parent widget.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Counts a release anywhere inside, however far the pointer has moved, so a drag that ends on
    // the control would count as a tap if its release arrived here.
    if (rect().contains(event->position().toPoint())) ++*taps_;
  }

 private:
  int* taps_;
};

TEST_F(DateTimePanelTest, ADragOverATappableControlScrubsWithoutTappingIt) {
  // Hides the fixture's member of the same name, which counts taps on the handle.
  int taps = 0;
  sections.positionReadouts = [&taps](DateTimePanelState&, QWidget* parent) { return new TapCounter(&taps, parent); };
  show(2);
  common::timeScrubbingActive().setValue(false);
  QWidget* control = panel->positionBox()->childAt(10, 10);
  ASSERT_NE(dynamic_cast<TapCounter*>(control), nullptr);
  const QPoint from(control->width() / 2, control->height() / 2);
  QTest::mouseClick(control, Qt::LeftButton, {}, from);
  EXPECT_EQ(taps, 1) << "a click stays the control's";
  EXPECT_FALSE(common::timeScrubbingActive().value());

  QTest::mousePress(control, Qt::LeftButton, {}, from);
  // Steps of 12 px to the left with 1 px of drop, so the drag is clearly sideways.
  for (int i = 1; i <= 5; ++i) QTest::mouseMove(control, from + QPoint(-12 * i, 1), 5);
  EXPECT_TRUE(common::timeScrubbingActive().value()) << "the drag scrubs the time";
  // Ends 60 px left of the middle, still within the control, so the unchanged count shows that the
  // release was held back from it.
  QTest::mouseRelease(control, Qt::LeftButton, {}, from + QPoint(-60, 1), 5);
  platform::drainMicrotasks();
  EXPECT_EQ(taps, 1) << "the drag's release is not a tap";
  EXPECT_FALSE(panel->state().stripDragMode.has_value());
  // Deletes the control before the counter it points to goes out of scope.
  window.reset();
  common::timeScrubbingActive().setValue(false);
  common::setPlanningTime(std::nullopt, false);
}

}  // namespace
}  // namespace orvane::home
