/*
 * Drives the value picker with synthetic touch, wheel and key input and checks which values reach
 * its onChanged callback. Input scrolls the wheel, and the picker reports once the wheel has
 * settled on a slot; the fixture records the report and hands the value back through setValue, as
 * an owning page would. The centre opens a list or, with custom entry set up, a typed-entry sheet,
 * whose choice takes the same callback. Time comes from a manual clock that the tests advance or
 * settle themselves.
 */
#include "common/widgets/sheets/value_picker.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/widgets/sheets/custom_entry_sheet.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/choice_field.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "platform/ui/theme.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using platform::ui::Navigator;
using platform::ui::Theme;
using namespace testing;

const std::vector<int> kIso = {50,   64,   80,   100,  125,  160,  200,   250,   320,   400,   500,    640,   800,  1000, 1250,
                               1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400};

// A 300 x 400 window with a navigator whose home page holds an ISO picker.
class ValuePickerTest : public ::testing::Test {
 protected:
  // The picker is built into the home page before the page is pushed and the window shown, so
  // after the closing settle the tests can read real wheel sizes.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(300, 400);
    provideTestMessages(window.get());
    navigator = new Navigator(window.get());
    navigator->resize(window->size());
    auto* home = new QWidget;
    auto* layout = new QVBoxLayout(home);
    picker = new ValuePicker<int>(isoParams(100), home);
    layout->addWidget(picker);
    layout->addStretch(1);
    homeTask = std::make_unique<QCoro::Task<nlohmann::json>>(
        navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    window->show();
    settle();
  }
  // The window goes while the clock, a member, is still alive; remaining microtasks are run
  // afterwards so that none carries over into the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
  }

  // The callback reads the picker member when it is called and not when it is built, so SetUp can
  // pass these params to the constructor whose result becomes the picker.
  ValuePickerParams<int> isoParams(int value) {
    return {.label = QStringLiteral("ISO"),
            .values = kIso,
            .value = value,
            .labelOf = [](const int& v) { return QString::number(v); },
            .onChanged = [this](const int& v) {
              reported.push_back(v);
              picker->setValue(v);
            }};
  }

  // Deferred deletes are posted events that a test without a running event loop has to send
  // itself; otherwise widgets given up with deleteLater would linger after the animations end.
  void settle() {
    clock.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ValueWheel& wheel() { return *picker->wheel(); }
  double slot() { return wheel().slotWidth(); }
  QPointF centre() { return QPointF(wheel().width() / 2.0, wheel().height() / 2.0); }
  // Null both without a route and when the top page is of another type, so with the home page on
  // top it serves as the check that a sheet has closed.
  template <typename W>
  W* sheetContent() {
    auto* route = navigator->currentRoute();
    return route != nullptr ? dynamic_cast<W*>(route->page()) : nullptr;
  }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
  ValuePicker<int>* picker = nullptr;
  std::unique_ptr<QCoro::Task<nlohmann::json>> homeTask;
  std::vector<int> reported;
};

// Moving the drum left brings later values to the centre: three slots from index 3 (ISO 100) end
// on index 6 (ISO 200), and the swipe back returns to 100. The values passed on the way are not
// reported.
TEST_F(ValuePickerTest, ASwipeReportsTheValueItSettlesOnOnce) {
  ASSERT_EQ(wheel().index(), 3);
  // Three slots to the left, slowly, then held still before letting go: no fling.
  const QPointF from = centre();
  press(&wheel(), from);
  for (int i = 1; i <= 30; ++i) {
    moveTo(&wheel(), from - QPointF(slot() * 3 * i / 30.0, 0));
    clock.advance(16ms);
  }
  EXPECT_TRUE(reported.empty()) << "nothing is reported while the finger is down";
  clock.advance(300ms);
  release(&wheel(), from - QPointF(slot() * 3, 0));
  settle();
  EXPECT_EQ(reported, std::vector<int>{200});
  EXPECT_EQ(wheel().index(), 6);

  // And back.
  press(&wheel(), centre());
  for (int i = 1; i <= 30; ++i) {
    moveTo(&wheel(), centre() + QPointF(slot() * 3 * i / 30.0, 0));
    clock.advance(16ms);
  }
  clock.advance(300ms);
  release(&wheel(), centre() + QPointF(slot() * 3, 0));
  settle();
  EXPECT_EQ(reported, (std::vector<int>{200, 100}));
}

// A notch of 120 moves to the next higher index and -120 to the next lower one. Two quick notches
// down from 125 pass 100 and rest on 80, and only 80 is reported.
TEST_F(ValuePickerTest, WheelNotchesStepOneValueEach) {
  auto notch = [&](int angle) {
    QWheelEvent event(centre(), wheel().mapToGlobal(centre()), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&wheel(), &event);
  };
  notch(120);
  settle();
  EXPECT_EQ(reported, std::vector<int>{125});
  notch(-120);
  notch(-120);  // a second notch while the first still runs goes one further
  settle();
  EXPECT_EQ(reported, (std::vector<int>{125, 80}));
}

TEST_F(ValuePickerTest, KeysStepTheWheelAndOpenTheCentre) {
  auto key = [&](Qt::Key k) { QTest::keyClick(&wheel(), k); };
  EXPECT_EQ(wheel().focusPolicy(), Qt::StrongFocus);
  key(Qt::Key_Right);
  EXPECT_TRUE(reported.empty()) << "reported when the scroll settles";
  settle();
  EXPECT_EQ(reported, std::vector<int>{125});
  key(Qt::Key_Left);
  key(Qt::Key_Left);  // a second step while the first still runs goes one further
  settle();
  EXPECT_EQ(reported, (std::vector<int>{125, 80}));
  key(Qt::Key_End);
  settle();
  EXPECT_EQ(reported.back(), 102400);
  // By now 125, 80 and 102400 have been reported, so a Right key at the last index must leave the
  // count at 3.
  key(Qt::Key_Right);
  settle();
  EXPECT_EQ(reported.size(), 3u) << "nothing past the last value";
  key(Qt::Key_Home);
  settle();
  EXPECT_EQ(reported.back(), 50);
  EXPECT_EQ(sheetContent<SingleChoiceSheet>(), nullptr);
  key(Qt::Key_Return);
  settle();
  EXPECT_NE(sheetContent<SingleChoiceSheet>(), nullptr) << "Return is the centre action";
}

// Heights are worked out from the theme and not written as fixed pixel counts, so they follow its
// text size. The drum needs the label's line, 1.2 times textSize(1.85), plus 24 pixels, and is at
// least 66 high.
TEST_F(ValuePickerTest, TheDrumHeightAndTheTitleFollowTheTextSize) {
  const Theme& theme = Theme::of(&wheel());
  const double label = 1.2 * theme.textSize(1.85);
  const double small = theme.textSize(0.6);
  EXPECT_EQ(wheel().height(), static_cast<int>(std::ceil(std::max(label + 24, 66.0))));
  EXPECT_FALSE(picker->title()->isVisible()) << "the label titles the sheets only by default";
  {
    // Thin lines along the drum's top and bottom edges.
    const QImage drum = wheel().grab().toImage();
    const int x = 10;
    EXPECT_NE(drum.pixel(x, 0), drum.pixel(x, 3));
    EXPECT_NE(drum.pixel(x, drum.height() - 1), drum.pixel(x, drum.height() - 4));
    EXPECT_EQ(picker->height(), wheel().height());
  }

  auto params = isoParams(100);
  params.sublabelOf = [](const int& v) { return v == 100 ? QStringLiteral("base") : QString(); };
  params.showTitle = true;
  picker->setParams(params);
  settle();
  // A sublabel adds a line of 1.2 times the small size, even though only the value 100 has a text
  // and the others return an empty string.
  EXPECT_EQ(wheel().height(), static_cast<int>(std::ceil(std::max(label + 24 + 1.2 * small, 66.0))));
  EXPECT_TRUE(picker->title()->isVisible());
  EXPECT_EQ(picker->title()->text(), QStringLiteral("ISO"));
  EXPECT_EQ(wheel().y() - (picker->title()->y() + picker->title()->height()), 2);

  params.sublabelOf = {};
  // showTitle is still true here, so this also shows that the inside title takes precedence over
  // the line above the drum.
  params.titleInside = true;
  picker->setParams(params);
  EXPECT_FALSE(picker->title()->isVisible());
  EXPECT_EQ(wheel().insideTitle(), QStringLiteral("ISO"));
  EXPECT_EQ(wheel().height(), static_cast<int>(std::ceil(std::max({label + 24, label + 1.3 * small + 8, 66.0}))));
  EXPECT_GE(wheel().height(), 66);
}

TEST_F(ValuePickerTest, TheListSheetIsHalfHighWithAThumbForMoreThanTenValues) {
  for (const std::size_t count : {std::size_t{11}, std::size_t{10}}) {
    auto params = isoParams(100);
    params.values.assign(kIso.begin(), kIso.begin() + static_cast<long>(count));
    picker->setParams(params);
    settle();
    picker->centreTapped();
    settle();
    auto* sheet = sheetContent<SingleChoiceSheet>();
    ASSERT_NE(sheet, nullptr) << count;
    const bool thumb = sheet->list()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    EXPECT_EQ(thumb, count > 10) << count;
    EXPECT_EQ(detail::listSheetHeightFraction(count), count > 10 ? 0.5 : 0.9);
    if (count > 10) EXPECT_LE(sheet->height(), window->height() / 2 + 1);
    // The sheet has to go before the next round, since sheetContent looks only at the current
    // route.
    navigator->currentRoute()->close();
    settle();
  }
}

// At 100 ms the wheel has left index 3 but has not arrived, so there is no report yet; after 260
// ms in all and a settle it rests on index 4, ISO 125.
TEST_F(ValuePickerTest, TappingANeighbourScrollsToItThenReports) {
  click(&wheel(), centre() + QPointF(slot(), 0));
  clock.advance(100ms);
  EXPECT_TRUE(reported.empty());
  EXPECT_GT(wheel().page(), 3.0);
  clock.advance(160ms);
  settle();
  EXPECT_EQ(reported, std::vector<int>{125});
}

// 400 stands at index 9, so page() reads 9.0 at once, before any settle. The silence matters
// because onChanged itself calls setValue: a report from there would lead back into the callback.
TEST_F(ValuePickerTest, ANewValueFromTheParentJumpsWithoutAReport) {
  picker->setValue(400);
  EXPECT_FALSE(clock.hasTickers()) << "no animation";
  EXPECT_EQ(wheel().page(), 9.0);
  EXPECT_EQ(wheel().index(), 9);
  settle();
  EXPECT_TRUE(reported.empty());
}

// 140 is not in the list. Without custom entry the values stay as given; with it 140 is inserted
// between 125 at index 4 and 160 at index 5, takes index 5 and makes 31 values.
TEST_F(ValuePickerTest, ACustomValueStandsInItsSortedPlaceOnlyWithCustomEntry) {
  auto params = isoParams(140);
  picker->setParams(params);
  EXPECT_EQ(picker->effectiveValues(), kIso);
  EXPECT_EQ(wheel().index(), 0) << "without custom entry the wheel starts at the first value";

  params.customFormat = [](const int& v) { return QString::number(v); };
  params.customParse = [](const QString& t) -> std::optional<int> {
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
  };
  picker->setParams(params);
  ASSERT_EQ(picker->effectiveValues().size(), kIso.size() + 1);
  EXPECT_EQ(picker->effectiveValues()[5], 140);
  EXPECT_EQ(wheel().index(), 5);
  EXPECT_EQ(wheel().items()[5].label, QStringLiteral("140"));

  // With the rounded matcher a value that rounds to no listed value marks
  // nothing, and the typed-entry list scrolls to the nearest listed one.
  params.matcher = roundedValueMatcher<int>();
  params.value = 150;
  picker->setParams(params);
  // The distance from 150 is 25 to 125 and 10 to 160. Both option indexes count the listed values,
  // without the inserted 150.
  EXPECT_EQ(picker->markedCustomOption(), -1);
  EXPECT_EQ(picker->customScrollOption(), 5) << "160 is nearer to 150 than 125";
  params.value = 125;
  picker->setParams(params);
  EXPECT_EQ(picker->markedCustomOption(), 4);
  EXPECT_EQ(picker->customScrollOption(), 4);
  params.matcher.reset();
  params.value = 150;
  picker->setParams(params);
  EXPECT_EQ(picker->customScrollOption(), -1) << "without a matcher nothing to scroll to";
}

TEST(ValueMatcher, RoundedMatchingAndTheNearestIndex) {
  const std::vector<double> focal = {14, 24, 35, 50, 85};
  const auto matcher = roundedValueMatcher<double>();
  const struct {
    double value;
    bool equalsFifty;
    int nearest;
  } cases[] = {{49.6, true, 3}, {50.4, true, 3}, {50.5, false, 3}, {49.4, false, 3}, {29.5, false, 1}, {0, false, 0},
               {1000, false, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(matcher.equals(50.0, c.value), c.equalsFifty) << c.value;
    EXPECT_EQ(nearestValueIndex(focal, c.value, matcher), c.nearest) << c.value;
  }
  // An empty list has no nearest entry and gives -1, which is no valid index.
  EXPECT_EQ(nearestValueIndex(std::vector<double>{}, 3.0, matcher), -1);
  EXPECT_EQ(nearestValueIndex(std::vector<double>{10, 20}, 15.0, matcher), 0) << "of equal distances the first";
}

// One factor scales all labels, so a single wide one shrinks the rest too. It stops at 1.3 / 1.85,
// about 0.703, where the centre label is down to the size of the side labels.
TEST_F(ValuePickerTest, WideLabelsShrinkTogetherButNotBelowTheSideSize) {
  auto params = isoParams(100);
  params.labelOf = [](const int& v) { return v == 100 ? QStringLiteral("ISO 100 (base)") : QString::number(v); };
  picker->setParams(params);
  EXPECT_LT(wheel().labelFit(), 1.0);
  EXPECT_DOUBLE_EQ(wheel().labelFit(), 1.3 / 1.85);
  params.labelOf = [](const int& v) { return QString::number(v); };
  picker->setParams(params);
  const double fit = wheel().labelFit();
  EXPECT_GT(fit, 1.3 / 1.85);
  EXPECT_LT(fit, 1.0) << "102400 is a little wider than its slot of 102 pixels";
  params.values = {50, 64, 80, 100};
  picker->setParams(params);
  EXPECT_EQ(wheel().labelFit(), 1.0);
}

// The option ids in the sheet are indexes into the values, so 3 stands for ISO 100 and row 20 for
// ISO 5000. A tap on the row already selected still counts as a choice.
TEST_F(ValuePickerTest, TheCentreOpensTheListAndAChoiceIsReportedEvenWhenUnchanged) {
  click(&wheel(), centre());
  settle();
  auto* sheet = sheetContent<SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().selectedId, 3);
  click(sheet->row(3), QPointF(10, 10));
  settle();
  EXPECT_EQ(reported, std::vector<int>{100});
  EXPECT_EQ(sheetContent<SingleChoiceSheet>(), nullptr) << "the sheet closed";

  click(&wheel(), centre());
  settle();
  click(sheetContent<SingleChoiceSheet>()->row(20), QPointF(10, 10));
  settle();
  EXPECT_EQ(reported.back(), 5000);
  EXPECT_EQ(wheel().index(), 20);
}

TEST_F(ValuePickerTest, TypedEntryChoosesTheParsedValueInTheSelectedKind) {
  // Shutter times in seconds, typed either as seconds or as a fraction's denominator.
  std::vector<double> reportedSeconds;
  // Declared before the params because onChanged captures it by reference; it is null until the
  // picker is built below and is read only when a value is reported.
  ValuePicker<double>* shutter = nullptr;
  const auto seconds = [](const double& v) { return QString::number(v); };
  const auto readSeconds = [](const QString& t) -> std::optional<double> {
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v > 0 ? std::optional<double>(v) : std::nullopt;
  };
  // Each unit carries a writer and a reader that have to undo each other, as switching the kind
  // rewrites the text: 0.5 s becomes 1 / 0.5 = 2 in the second unit, and 30 typed there gives 1 /
  // 30 s. Both readers refuse zero and negative numbers, which also keeps 1 / d from dividing by
  // zero.
  ValuePickerParams<double> params{
      .label = QStringLiteral("Shutter"),
      .values = {1.0 / 250, 1.0 / 125, 1.0 / 60, 0.5, 1, 2},
      .value = 0.5,
      .labelOf = seconds,
      .customFormat = seconds,
      .customParse = readSeconds,
      .onChanged = [&](const double& v) {
        reportedSeconds.push_back(v);
        shutter->setValue(v);
      },
      .customUnits = {{QStringLiteral("s"), seconds, readSeconds, QStringLiteral("s"), 0.1},
                      {QStringLiteral("1/s"), [](const double& v) { return QString::number(1.0 / v); },
                       [](const QString& t) -> std::optional<double> {
                         bool ok = false;
                         const double d = t.toDouble(&ok);
                         return ok && d > 0 ? std::optional<double>(1.0 / d) : std::nullopt;
                       },
                       std::nullopt, 1}}};
  shutter = new ValuePicker<double>(params, picker->parentWidget());
  shutter->parentWidget()->layout()->addWidget(shutter);
  settle();
  shutter->centreTapped();
  settle();
  auto* sheet = sheetContent<CustomEntrySheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->input()->text(), QStringLiteral("0.5"));
  sheet->selectKind(1);
  EXPECT_EQ(sheet->field()->input()->text(), QStringLiteral("2")) << "rewritten as 1/s";
  sheet->field()->input()->setText(QStringLiteral(" 30 "));
  sheet->submit();
  settle();
  ASSERT_EQ(reportedSeconds.size(), 1u);
  EXPECT_DOUBLE_EQ(reportedSeconds[0], 1.0 / 30);
  EXPECT_EQ(sheetContent<CustomEntrySheet>(), nullptr);
  // The typed value joined the wheel in its sorted place and is centred.
  EXPECT_DOUBLE_EQ(shutter->effectiveValues()[static_cast<std::size_t>(shutter->wheel()->index())], 1.0 / 30);

  // A text that does not read closes the sheet without a choice.
  shutter->centreTapped();
  settle();
  sheetContent<CustomEntrySheet>()->field()->input()->setText(QStringLiteral("."));
  sheetContent<CustomEntrySheet>()->submit();
  settle();
  EXPECT_EQ(reportedSeconds.size(), 1u);
  EXPECT_EQ(sheetContent<CustomEntrySheet>(), nullptr);
}

// With a presenter set the picker hands over the finished content and pushes no route. The
// presenter places it, here by giving it the window as parent, and a tapped row still goes through
// onChanged.
TEST_F(ValuePickerTest, APresenterShowsTheContentInsteadOfTheSheet) {
  QWidget* presented = nullptr;
  std::function<void()> closeIt;
  auto params = isoParams(100);
  params.sheetPresenter = [&](QWidget* content, std::function<void()> close) {
    presented = content;
    content->setParent(window.get());
    closeIt = std::move(close);
  };
  picker->setParams(params);
  picker->centreTapped();
  ASSERT_NE(dynamic_cast<SingleChoiceSheet*>(presented), nullptr);
  EXPECT_FALSE(navigator->canPop()) << "no sheet route";
  click(static_cast<SingleChoiceSheet*>(presented)->row(6), QPointF(5, 5));
  settle();
  EXPECT_EQ(reported, std::vector<int>{200});
}

TEST_F(ValuePickerTest, AChoiceFieldShowsItsValueAndOpensThePlainChoiceSheet) {
  std::vector<QString> chosen;
  const std::vector<QString> modes = {QStringLiteral("Single"), QStringLiteral("Burst"), QStringLiteral("Timer")};
  auto* field = new ChoiceField<QString>({.label = QStringLiteral("Drive"),
                                          .value = modes[0],
                                          .options = modes,
                                          .labelOf = [](const QString& m) { return m; },
                                          .onSelected = [&](const QString& m) { chosen.push_back(m); },
                                          .subtitleOf = [](const QString& m) -> std::optional<QString> {
                                            return m == QStringLiteral("Timer") ? QStringLiteral("2 s") : QString();
                                          }},
                                         picker->parentWidget());
  picker->parentWidget()->layout()->addWidget(field);
  settle();
  EXPECT_EQ(field->valueText(), QStringLiteral("Single"));
  EXPECT_FALSE(field->subtitleLabel()->isVisible()) << "an empty subtitle shows no line";
  // setValue does not call onSelected: at the end chosen holds nothing but the tap on Burst.
  field->setValue(modes[2]);
  EXPECT_TRUE(field->subtitleLabel()->isVisibleTo(field));
  EXPECT_EQ(field->subtitleLabel()->text(), QStringLiteral("2 s"));

  click(field->box(), QPointF(20, 10));
  settle();
  auto* list = navigator->currentRoute() != nullptr
                   ? navigator->currentRoute()->page()->findChild<ChoiceListView*>()
                   : nullptr;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_NE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "3 values: no fixed thumb";
  // The click point is built from the row's own top and height, so it hits the middle of the row;
  // counted from zero, row 1 is Burst.
  click(list->viewport(), QPointF(40, list->rowTop(1) + list->rowHeight(1) / 2.0));
  settle();
  EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("Burst")});
}

}  // namespace
}  // namespace orvane::common
