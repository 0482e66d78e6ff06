/*
 * Checks a set of small shared widgets through what they expose: accessible names, text, geometry,
 * rendered pixels and the callbacks that simulated clicks set off. The tests are independent and
 * each builds its own widgets, but expected colours come from the application-wide theme, and the
 * tooltip test also reads the one current hover bubble. Tests that involve navigation or tooltips
 * must run queued work themselves before asserting, since the effect of a click or an enter event
 * may not be there when the event call returns.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTest>
#include <QToolTip>

#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/controls/check_option_row.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/max_width_panel.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/controls/styled_label.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/dialogs/hover_tooltip.h"
#include "common/widgets/test_messages.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

TEST(StarRating, PriorityStarsByPriority) {
  // The messages are provided on the host, so the stars have to be created as its children to find
  // their label texts.
  QWidget host;
  testing::provideTestMessages(&host);
  host.show();
  struct Case {
    int priority;
    bool shown;
    QColor color;
    const char* label;
  };
  const auto& colors = Theme::application().colors();
  // Priorities of 0 and below show nothing and take no space. From 1 upwards the star count is
  // capped at three, so 7 still gives three stars but with its own colour and label.
  for (const Case& c : {Case{-1, false, {}, ""}, Case{0, false, {}, ""}, Case{1, true, colors.dimText, "Low priority"},
                        Case{2, true, colors.statusCaution, "Medium priority"},
                        Case{7, true, colors.statusGood, "No priority"}}) {
    auto* stars = new PriorityStars(c.priority, &host);
    stars->show();
    EXPECT_EQ(stars->sizeHint().isEmpty(), !c.shown) << c.priority;
    // A hidden case has an empty size hint, so there is no star to grab or sample.
    if (!c.shown) continue;
    EXPECT_EQ(stars->rating()->stars(), std::min(c.priority, 3));
    EXPECT_EQ(stars->accessibleName(), c.label) << c.priority;
    const QImage image = stars->grab().toImage();
    // The centre of the first star is drawn in the priority's colour.
    const QColor first = image.pixelColor(stars->rating()->x() + 12, 9);
    EXPECT_EQ(first.rgb(), c.color.rgb()) << c.priority;
  }
}

// The widget alone on a transparent image.
QImage renderAlone(QWidget& widget) {
  // Starting from a fully transparent image means the alpha read back later comes from the
  // widget's own painting.
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Passing DrawChildren alone leaves out DrawWindowBackground, which would otherwise fill the
  // image with an opaque background and hide the difference in alpha.
  widget.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST(StarRating, NoStarsShowsThreeFaintOnes) {
  ThreeStarRating none(0, Qt::white);
  ThreeStarRating all(3, Qt::white);
  EXPECT_EQ(none.accessibleName(), "0/3");
  // The three x positions are 12 px apart, one sample for each star. Comparing alpha rather than
  // colour works because both ratings are given the same white.
  for (const int x : {12, 24, 36}) {
    EXPECT_LT(renderAlone(none).pixelColor(x, 9).alpha(), renderAlone(all).pixelColor(x, 9).alpha())
        << "faint star " << x;
  }
}

TEST(StyledLabel, HaloContrastsWithTheText) {
  EXPECT_EQ(StyledLabel::haloColor(Qt::white), QColor(0, 0, 0, 170));
  // An invalid colour gets the same halo as white text, so callers may pass a default QColor.
  EXPECT_EQ(StyledLabel::haloColor(QColor()), QColor(0, 0, 0, 170)) << "no colour: black halo";
  EXPECT_EQ(StyledLabel::haloColor(Qt::black), QColor(255, 255, 255, 200));
}

TEST(AppTooltip, StandardTooltipOutsideAHostInHostBubbleUnderOne) {
  QWidget window;
  window.resize(200, 100);
  auto* overlay = new platform::ui::OverlayHost(&window);
  overlay->setGeometry(0, 0, 200, 100);
  auto* content = new QWidget;
  overlay->setContent(content);
  // The child sits below the content widget, so a scope provided on the content later applies to
  // it as well.
  auto* child = new QWidget(content);
  child->setGeometry(10, 10, 50, 50);
  setAppTooltip(child, "Hello");
  window.show();
  EXPECT_EQ(child->toolTip(), "Hello");
  // The event is sent by hand so that the test doesn't depend on where the real pointer is.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(child, &enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(HoverTooltip::current(), nullptr) << "no host: the standard tooltip";

  // With a TooltipHost in scope the same call and the same enter event now lead to a bubble. The
  // tooltip is set again after the scope is in place, and the new text shows which call the bubble
  // belongs to.
  platform::ui::provideScope(content, std::make_shared<TooltipHost>());
  setAppTooltip(child, "Hello again");
  QApplication::sendEvent(child, &enter);
  QCoreApplication::processEvents();
  ASSERT_NE(HoverTooltip::current(), nullptr);
  EXPECT_EQ(HoverTooltip::current()->message(), "Hello again");
  // The current bubble is reached through a static accessor, so it is hidden here rather than left
  // showing when the window goes.
  HoverTooltip::current()->hide();
}

TEST(MaxWidthPanel, ChildAtMost640WideCentredAtTheBottom) {
  // At 1000 px the child is held to 640 and the rest is split evenly: (1000 - 640) / 2 = 180. At
  // 500 px it is below the limit, so it fills the width and starts at 0.
  for (const auto& [width, childWidth, childX] : {std::tuple{1000, 640, 180}, std::tuple{500, 500, 0}}) {
    QWidget window;
    window.resize(width, 300);
    auto* child = new QWidget;
    child->setMinimumHeight(50);
    auto* panel = new MaxWidthPanel(child, &window);
    panel->setGeometry(0, 0, width, 300);
    window.show();
    EXPECT_EQ(child->width(), childWidth);
    EXPECT_EQ(child->x(), childX);
    // QRect::bottom() is top + height - 1, so touching the lower edge of a 300 px panel reads as
    // 299.
    EXPECT_EQ(child->geometry().bottom(), 299);
  }
}

TEST(IssueLogRows, TimesAreTwoDigitFields) {
  // Hour, minute and second are all single digits here, so a missing leading zero would show in
  // either row. The dot row prints hours and minutes, the request row adds seconds.
  const auto time = base::DateTime::local(2024, 3, 1, 9, 5, 7);
  IssueLogDotRow line(IssueLogEntry{time, CardSeverity::warning, "Feed late"});
  EXPECT_EQ(line.text(), "09:05  Feed late");
  RequestLogRow row("cloud_off", Qt::red, time, "Tides", "timeout");
  EXPECT_EQ(row.timeText(), "09:05:07");
  EXPECT_EQ(EndpointCountChip("Errors", 3).text(), QString::fromUtf8("Errors ×3"));
}

TEST(CheckOptionRow, ClickCallsOnTap) {
  int taps = 0;
  CheckOptionRow row("Option", true, [&] { ++taps; });
  row.resize(300, row.sizeHint().height());
  row.show();
  QTest::mouseClick(&row, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST(MouseDragScroll, DragScrollsAListAndAShortPressStaysAClick) {
  QWidget window;
  auto* list = new QListWidget(&window);
  // A hundred rows are far taller than the 200 px list, which gives the scroll bar a range to move
  // in.
  for (int i = 0; i < 100; ++i) list->addItem(QString("Row %1").arg(i));
  list->setGeometry(0, 0, 200, 200);
  // Wrapping the window is enough for the list nested inside it; the mouse events below go to the
  // list's viewport.
  wrapMouseDragScroll(&window);
  window.show();
  QWidget* viewport = list->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 150));
  // Two pixels of travel must not scroll yet. The next move brings the total to 100 px upwards,
  // which does.
  QTest::mouseMove(viewport, QPoint(100, 148));
  EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "within the slop";
  QTest::mouseMove(viewport, QPoint(100, 50));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
}

TEST(SharedControls, RoundButtonBackgroundWinsOverSelection) {
  const auto& colors = Theme::application().colors();
  RoundIconButton plain("close", {}, {});
  // An unselected button without a background of its own uses a translucent surface colour;
  // selecting it switches to the opaque one.
  EXPECT_EQ(plain.bodyDecoration().color, withOpacity(colors.surfaceAlt, 0.72));
  plain.setSelected(true);
  EXPECT_EQ(plain.bodyDecoration().color, colors.surface);
  // An explicit background gives the same fill and border in both selection states.
  for (const bool selected : {false, true}) {
    RoundIconButton coloured("close", {}, RoundIconButton::Style{.selected = selected, .background = QColor(Qt::red)});
    EXPECT_EQ(coloured.bodyDecoration().color, QColor(Qt::red));
    EXPECT_EQ(coloured.bodyDecoration().borderColor, QColor(0, 0, 0, 31));
  }
}

TEST(SharedControls, HasAtMostOneNonSpacer) {
  QSpacerItem spacer1(10, 10), spacer2(10, 10);
  // These layout items hold no widget. The check concerns the kind of item, so a real button isn't
  // needed.
  QWidgetItem button1(nullptr), button2(nullptr);
  using Items = std::vector<QLayoutItem*>;
  // An absent list counts as having no non-spacers.
  EXPECT_TRUE(hasAtMostOneNonSpacer(std::nullopt));
  for (const auto& [items, expected] :
       {std::pair{Items{&spacer1, &spacer2, &button1}, true}, std::pair{Items{&button1}, true},
        std::pair{Items{&button1, &spacer1, &button2}, false}}) {
    EXPECT_EQ(hasAtMostOneNonSpacer(std::span<QLayoutItem* const>(items)), expected);
  }
}

TEST(SharedControls, BackButtonOnlyWhereTheNavigatorCanPop) {
  // Page transitions run on this clock, so they finish when settle() is called instead of in real
  // time.
  platform::ui::ManualAnimationClock clock;
  // Held by pointer so that the navigator can be destroyed before the test ends, which completes
  // the first page's pending push.
  auto owner = std::make_unique<platform::ui::Navigator>();
  platform::ui::Navigator& navigator = *owner;
  EXPECT_EQ(buildBackButton(nullptr), nullptr);
  auto first = navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));
  EXPECT_EQ(buildBackButton(&navigator), nullptr) << "first page";
  auto second = navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));
  // The button is built without a parent, so the test has to own it.
  std::unique_ptr<QWidget> back(buildBackButton(&navigator));
  ASSERT_NE(back, nullptr);
  back->show();
  QTest::mouseClick(back->findChild<RoundIconButton*>(), Qt::LeftButton);
  // The click's pop continues in microtasks, the transition then needs the clock, and deferred
  // deletions are delivered last. Checking canPop() comes after all three steps.
  platform::drainMicrotasks();
  clock.settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(navigator.canPop());
  EXPECT_EQ(orvane::testing::runTask(std::move(second)), nullptr) << "popped without a result";
  owner.reset();  // ends the first page's push
  platform::drainMicrotasks();
}

TEST(SharedControls, ClearButtonEmptiesTheFieldUnlessSwitchedOff) {
  // With the clear button switched off, a click where it would be must change neither the field
  // nor the callback's marker.
  for (const bool shown : {true, false}) {
    QLineEdit field("some text");
    QString reported = "untouched";
    ClearButtonRow row(&field, ClearButtonRow::Options{.clearShown = shown, .afterClear = [&] { reported = ""; }});
    row.show();
    QTest::mouseClick(row.clearButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), shown ? "" : "some text");
    EXPECT_EQ(reported, shown ? "" : "untouched");
  }
}

}  // namespace
}  // namespace orvane::common
