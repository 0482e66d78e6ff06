// Device page panels and buttons: what shows when, which taps go through, the
// remote-shoot slots, and a snapshot of the set for a person to look at.
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/device/remote_shoot_hooks.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

// Drives the device page's panels, buttons and collapsible sections with hand-made input and time.
// place() puts a view into a root that carries the localized texts, the tests tap it or set its
// state, and a manual clock moves the animations. Two pieces of shared state decide whether the
// remote control button shows: the remote-shoot controller slot, filled here with a fake whose
// active flag a test can flip, and the hook in the camera port. Both are emptied after each test,
// and the last test paints many of these elements into one image.
class FakeController : public RemoteShootController {
 public:
  bool isActive() const override { return active.value(); }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return active.addListener(std::move(listener));
  }
  // Public so that a test can flip it; setting the value notifies the listeners that the views
  // added through addListener().
  platform::ValueNotifier<bool> active{false};
};

class DeviceViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_unique<QWidget>();
    root->resize(480, 640);
    // Texts are provided on the root because place() makes it the parent of the views. Expected
    // words such as "Done", "Show details" and "App" in the tests below come from these two maps,
    // so a change here changes what those tests must expect.
    LocalizationScope::provide(
        root.get(),
        std::make_shared<testing::TestMessages>(
            "cards", std::map<std::string, std::string, std::less<>>{{"action_done", "Done"},
                                                                     {"action_settings", "Settings"},
                                                                     {"text_hide_details", "Hide details"},
                                                                     {"action_show_details", "Show details"}}),
        std::make_shared<testing::TestMessages>(
            "viviz", std::map<std::string, std::string, std::less<>>{{"auto_shoot_controller_sc", "SC"},
                                                                     {"auto_shoot_controller_app", "App"},
                                                                     {"auto_shoot_controller_phone", "Phone"}}));
  }
  // Runs while root and its views still exist, since the fixture's members are destroyed later.
  // The controller slot and the port are reached from outside the fixture and would otherwise
  // carry a fake, or a hook holding references to a finished test's locals, into the next test.
  void TearDown() override {
    remoteShootController().setValue(nullptr);
    deviceCameraPort.clear();
  }
  // Puts `view` into the root at `width` and shows it.
  template <typename W>
  W* place(W* view, int width = 360) {
    // setParent() moves the view to the root's corner and hides it, hence the explicit show()
    // below. Views placed one after another in a test therefore overlap.
    view->setParent(root.get());
    // The height is taken from the size hint once, at this moment; a view whose hint changes later
    // is not resized by place().
    view->resize(width, view->sizeHint().height());
    root->show();
    view->show();
    // Lets pending show and layout events run, so that a test reads settled geometry.
    QApplication::processEvents();
    return view;
  }

  // Declared before root, so it is destroyed after it: the views never outlive the clock.
  // Animations move when a test calls advance() or settle(), which makes the midway checks
  // independent of real time.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> root;
};

// A tap reports the wanted state through onToggle. The test then calls setOn() itself, in the role
// of the panel's owner, before it expects the body and the edge bar.
TEST_F(DeviceViewsTest, SwitchedSectionShowsBodyAndEdgeBarOnlyWhileOn) {
  std::vector<bool> toggles;
  auto* body = new QWidget;
  auto* panel = place(new SectionPanel({.icon = "camera",
                                        .title = "Capture",
                                        .on = false,
                                        .onToggle = [&](bool on) { toggles.push_back(on); },
                                        .showSwitch = true,
                                        .body = body}));
  EXPECT_FALSE(panel->bodyShown());
  EXPECT_FALSE(body->isVisible());
  EXPECT_FALSE(panel->showsEdgeBar());

  testing::click(panel->switchView(), QRectF(panel->switchView()->rect()).center());
  // Exactly one report, and it carries the new state: the panel was off, so the tap asks for true.
  ASSERT_EQ(toggles, std::vector<bool>{true});
  panel->setOn(true);
  EXPECT_TRUE(body->isVisible());
  EXPECT_TRUE(panel->showsEdgeBar());
  EXPECT_TRUE(panel->switchView()->isOn());
}

// With no onToggle the switch is still built but disabled. alwaysShowBody keeps the body visible
// although the section is not on, while the edge bar stays away.
TEST_F(DeviceViewsTest, SectionWithoutToggleDimsItsTitleAndDisablesTheSwitch) {
  auto* panel = place(new SectionPanel({.icon = "camera", .title = "Guide", .showSwitch = true, .alwaysShowBody = true,
                                        .children = {new QWidget, new QWidget}}));
  EXPECT_FALSE(panel->switchView()->isEnabled());
  EXPECT_TRUE(panel->bodyShown());
  EXPECT_FALSE(panel->showsEdgeBar());
}

// The limit is the row width less the room for the other header elements, with a floor of 48. A
// switch alone costs 46, so 100 gives 54. All three elements cost 144, so 200 gives 56, while 150
// would leave 6 and is raised to 48. With nothing beside it the title may use the full 200.
TEST_F(DeviceViewsTest, TitleWidthLimitLeavesRoomForTheOtherHeaderElements) {
  struct Case {
    double rowWidth;
    bool hasSwitch, hasTrailing, hasExtra;
    double limit;
  };
  for (const Case& c : {Case{200, true, true, true, 56}, Case{150, true, true, true, 48}, Case{200, false, false, false, 200},
                        Case{100, true, false, false, 54}, Case{60, false, true, false, 48}}) {
    EXPECT_EQ(SectionPanel::titleWidthLimit(c.rowWidth, c.hasSwitch, c.hasTrailing, c.hasExtra), c.limit)
        << c.rowWidth << " " << c.hasSwitch << c.hasTrailing << c.hasExtra;
  }
  // In a laid-out panel the long title is held to the limit of its row.
  auto* trailing = new QWidget;
  // The width of 30 enters the sum for the extra element's room at the end of this test.
  trailing->setFixedSize(30, 20);
  auto* extra = new QWidget;
  auto* panel = place(new SectionPanel({.icon = "camera",
                                        .title = "A very long section title that cannot fit in its row",
                                        .onToggle = [](bool) {},
                                        .showSwitch = true,
                                        .trailing = trailing,
                                        .extra = extra}),
                      9 + 17 + 5 + 200 + 6);
  EXPECT_EQ(panel->titleWidth(), 56);
  // The extra element gets what the title and the other parts leave: 200 - 56 - 4 - 42 - 4 - 30 -
  // 6 = 58. The final 1 is slack, so 57 still passes.
  EXPECT_GE(extra->width(), 200 - 56 - 4 - 42 - 4 - 30 - 6 - 1);
}

TEST_F(DeviceViewsTest, HelpButtonCallsOnHelpAndCarriesTheTooltip) {
  int helps = 0;
  auto* panel = place(new SectionPanel({.icon = "tune", .title = "Focus", .helpTooltip = "About focusing",
                                        .onHelp = [&] { ++helps; }}));
  ASSERT_NE(panel->helpButton(), nullptr);
  EXPECT_EQ(panel->helpButton()->size(), QSize(28, 28));
  EXPECT_EQ(panel->helpButton()->toolTip(), "About focusing");
  // The middle of the 28 × 28 button.
  testing::click(panel->helpButton(), {14, 14});
  EXPECT_EQ(helps, 1);
}

// Two different reasons for ignoring a tap: the busy flag on a button that does have an action,
// and an empty callback. The idle button has the same action as the busy one, so its single count
// shows that the flag made the difference.
TEST_F(DeviceViewsTest, BusyAndAbsentActionsIgnoreTaps) {
  int taps = 0;
  auto* busy = place(new BusyIconButton("sync", "Refresh", [&] { ++taps; }, true));
  auto* idle = place(new BusyIconButton("sync", "Refresh", [&] { ++taps; }, false));
  // The empty braces make an empty std::function, which leaves the button disabled.
  auto* noAction = place(new LabeledIconButton("stop", "Stop", {}));
  testing::click(busy, {16, 16});
  testing::click(noAction, {10, 10});
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(noAction->isEnabled());
  testing::click(idle, {16, 16});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(idle->accessibleName(), "Refresh");
}

// Unlike BusyIconButton, this pill still passes a press on while its busy flag is set; being busy
// shows in the accent colour.
TEST_F(DeviceViewsTest, OutlinedPillStaysPressableWhileBusy) {
  int presses = 0;
  auto* pill = place(new OutlinedPillButton("gps_fixed", "Sync", [&] { ++presses; }, true));
  testing::click(pill, {5, 5});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(pill->foregroundColor(), Theme::application().colors().accent);
}

// Either source is enough to make the button available: a controller in the slot or a filled
// camera port. The test goes through neither, controller alone, and port alone.
TEST_F(DeviceViewsTest, RemoteControlButtonFollowsTheControllerAndTheHook) {
  auto* button = place(new RemoteControlButton("Auto shoot", false, false, [] {}));
  EXPECT_FALSE(button->isAvailable());
  EXPECT_FALSE(button->isVisible());
  // A hidden button also asks for no room, so it leaves no gap in a row.
  EXPECT_EQ(button->sizeHint(), QSize(0, 0));
  // With the port empty the call throws rather than doing nothing, so callers need to know that
  // the page can be opened.
  EXPECT_THROW(openCameraRemote(button), HookNotInstalled);

  auto controller = std::make_shared<FakeController>();
  // The button is already on screen; it has to notice the slot's new value by itself. The
  // controller's active flag then changes the icon colour and not the visibility.
  remoteShootController().setValue(controller);
  EXPECT_TRUE(button->isVisible()) << "shows even while the controller is not active";
  EXPECT_EQ(button->iconColor(), Theme::application().colors().text);
  controller->active.setValue(true);
  EXPECT_EQ(button->iconColor(), Theme::application().colors().accent);

  // Empties the slot again, so that the next button's visibility can come from the port alone.
  remoteShootController().setValue(nullptr);
  EXPECT_FALSE(button->isVisible());
  QWidget* opened = nullptr;
  deviceCameraPort.fill({[&](QWidget* context) { opened = context; }});
  // A new button, built after the port was filled; the test makes no claim about the earlier one
  // picking up the hook.
  auto* withFeature = place(new RemoteControlButton("Auto shoot", false, false, [] {}));
  EXPECT_TRUE(withFeature->isVisible()) << "the camera-remote feature can open its page";
  openCameraRemote(withFeature);
  // The widget given to openCameraRemote() reaches the hook unchanged as its context.
  EXPECT_EQ(opened, withFeature);
}

TEST_F(DeviceViewsTest, RemoteControlButtonGrowsWhenHighlighted) {
  remoteShootController().setValue(std::make_shared<FakeController>());
  auto* button = place(new RemoteControlButton("Auto shoot", false, false, [] {}));
  button->setHighlighted(true);
  // Stops partway through the growth, where the scale must lie strictly between 1.0 and 1.22;
  // settle() then runs it to its end.
  clock.advance(std::chrono::milliseconds(60));
  EXPECT_GT(button->iconScale(), 1.0);
  EXPECT_LT(button->iconScale(), 1.22);
  clock.settle();
  EXPECT_DOUBLE_EQ(button->iconScale(), 1.22);
}

// Disabled wins over active: the first chip has an action and active set, yet it ignores the press
// and is painted in the dim colour. The second leaves enabled at its default and gets both the
// press and the accent colour.
TEST_F(DeviceViewsTest, DisabledChipKeepsItsTooltipButIgnoresPresses) {
  int presses = 0;
  auto* chip = place(buildIconLabelChip(
      {.icon = "camera", .onPressed = [&] { ++presses; }, .tooltip = "Camera", .enabled = false, .active = true}));
  testing::click(chip, {21, 21});
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(chip->toolTip(), "Camera");
  EXPECT_EQ(chip->foregroundColor(), Theme::application().colors().dimText);
  auto* enabled = place(buildIconLabelChip({.label = "ISO", .onPressed = [&] { ++presses; }, .active = true}));
  testing::click(enabled, {21, 21});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(enabled->foregroundColor(), Theme::application().colors().accent);
}

// A badge is a pill when it names a controller or can be tapped, so "Busy" is plain text until it
// has an action. A tappable "Phone" badge is shown as "App".
TEST_F(DeviceViewsTest, AutoShootBadgeIsAPillForControllersAndTappableBadges) {
  struct Case {
    QString text;
    bool tappable;
    bool pill;
    QString shown;
  };
  for (const Case& c : {Case{"Busy", false, false, "Busy"}, Case{"SC", false, true, "SC"},
                        Case{"App", false, true, "App"}, Case{"Busy", true, true, "Busy"},
                        Case{"Phone", true, true, "App"}}) {
    // The nullptr branch turns into an empty std::function, which is how a badge is told that it
    // cannot be tapped.
    auto* badge = place(new AutoShootControllerBadge(c.text, c.tappable ? std::function<void()>([] {}) : nullptr,
                                                     false));
    EXPECT_EQ(badge->isPill(), c.pill) << c.text.toStdString();
    EXPECT_EQ(badge->shownText(), c.shown) << c.text.toStdString();
    if (c.pill) {
      // The size is the same for "SC", "App" and "Busy": a pill does not grow with its text.
      EXPECT_EQ(badge->sizeHint(), QSize(36, 28));
    }
  }
}

// Turns are parts of a full rotation, so 0.25 is a quarter turn. The sign follows the layout
// direction: -0.25 for left to right and 0.25 for right to left.
TEST_F(DeviceViewsTest, ExpandChevronTurnsTowardsTheEndOfTheReadingDirection) {
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    auto* header = place(new ExpandableSectionHeader(false, [] {}));
    // Set after the header was built and shown, so the direction must not be fixed at
    // construction.
    header->setLayoutDirection(direction);
    EXPECT_EQ(header->rotationTurns(), 0.0);
    EXPECT_EQ(header->toolTip(), "Show details");
    header->setExpanded(true);
    clock.settle();
    EXPECT_DOUBLE_EQ(header->rotationTurns(), direction == Qt::RightToLeft ? 0.25 : -0.25);
    EXPECT_EQ(header->toolTip(), "Hide details");
  }
}

// Collapsed content has a height hint of 0 although its child is 120 high. While opening, the hint
// passes through values in between, so a surrounding layout can follow the animation.
TEST_F(DeviceViewsTest, CollapsibleContentGrowsToItsChildAndBackToNothing) {
  auto* child = new QWidget;
  child->setFixedHeight(120);
  auto* content = place(new CollapsibleContent(false, child));
  EXPECT_EQ(content->sizeHint().height(), 0);
  content->setExpanded(true);
  clock.advance(std::chrono::milliseconds(90));
  const int midway = content->sizeHint().height();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 120);
  clock.settle();
  EXPECT_EQ(content->sizeHint().height(), 120);
  EXPECT_EQ(content->shownChild(), child);
}

// Once open, the content follows its child directly: the height goes from 60 to 140 and then to 30
// without a step of the clock.
TEST_F(DeviceViewsTest, OpenCollapsibleContentFollowsItsChildGrowingAndShrinking) {
  auto* child = new QWidget;
  auto* column = new QVBoxLayout(child);
  column->setContentsMargins(0, 0, 0, 0);
  auto* part = new QWidget(child);
  part->setFixedHeight(60);
  column->addWidget(part);
  auto* content = place(new CollapsibleContent(true, child));
  EXPECT_EQ(content->sizeHint().height(), 60);
  for (int height : {140, 30}) {
    part->setFixedHeight(height);
    // Handling one layout request can post another for the next widget up, so a second pass
    // carries the change from the part through its column to the content.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(content->sizeHint().height(), height);
    EXPECT_EQ(child->height(), height) << "the child is placed at its new height";
  }
}

// A word-wrapped label needs more height at 160 than at 420, so the content has to ask for its
// child's height again whenever its width changes.
TEST_F(DeviceViewsTest, OpenCollapsibleContentTakesItsWrappingChildsHeightAtANewWidth) {
  auto* label = new QLabel(QString("Broadband targets want dark skies. ").repeated(8));
  label->setWordWrap(true);
  auto* holder = place(new QWidget);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  auto* content = new CollapsibleContent(true, label, nullptr, holder);
  column->addWidget(content);
  // Takes up the rest of the holder's 600, so that the content gets the height it asks for and is
  // not stretched to fill.
  column->addStretch(1);
  for (int width : {420, 160}) {
    holder->resize(width, 600);
    // A new width leads to a new height, which leads to another layout; several rounds let that
    // chain come to rest.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(content->height(), label->heightForWidth(width)) << width;
  }
}

// No action text is given, so the button falls back to the localized "Done". The title becomes a
// button because onTitleTap is set, and without onHelp there is no help button.
TEST_F(DeviceViewsTest, SheetHeaderDefaultsItsActionToDone) {
  int actions = 0;
  int titleTaps = 0;
  auto* header = place(new SheetHeader({.title = "Focuser", .onTitleTap = [&] { ++titleTaps; },
                                        .onAction = [&] { ++actions; }}));
  EXPECT_EQ(header->actionButton()->text(), "Done");
  ASSERT_NE(header->titleButton(), nullptr);
  testing::click(header->actionButton(), QRectF(header->actionButton()->rect()).center());
  testing::click(header->titleButton(), QRectF(header->titleButton()->rect()).center());
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(titleTaps, 1);
  EXPECT_EQ(header->helpButton(), nullptr);
}

// Paints the device elements on a page background into device_panels.png.
TEST_F(DeviceViewsTest, Snapshot) {
  // Without a controller in the slot, and with the port empty, the two remote control buttons
  // below would be hidden and missing from the image.
  remoteShootController().setValue(std::make_shared<FakeController>());
  root->resize(420, 620);
  auto* page = new QWidget(root.get());
  // A child widget does not fill its own background by default; with this on, the palette's Window
  // colour set below is painted.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, Theme::application().colors().background);
  page->setPalette(palette);
  page->resize(root->size());
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(12, 8, 12, 12);
  column->setSpacing(10);
  column->addWidget(new SheetHeader({.title = "Mount", .onTitleTap = [] {}, .onAction = [] {}, .onHelp = [] {}}));

  auto* buttons = new QWidget;
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->addWidget(new LabeledIconButton("play_arrow", "Start", [] {}));
  buttonRow->addWidget(new LabeledIconButton("stop", "Stop", {}));
  auto* extra = new OutlinedPillButton("gps_fixed", "Sync", [] {}, false);
  column->addWidget(new SectionPanel({.icon = "photo_camera",
                                      .title = "Capture sequence",
                                      .on = true,
                                      .onToggle = [](bool) {},
                                      .showSwitch = true,
                                      .onHelp = [] {},
                                      .badgeText = "SC",
                                      .onBadgeTap = [] {},
                                      .badgeActive = true,
                                      .body = buttons}));
  // No onToggle here, so the image also holds a section with a disabled switch, next to the
  // working one above.
  column->addWidget(new SectionPanel({.icon = "filter_center_focus",
                                      .title = "Focuser",
                                      .showSwitch = true,
                                      .badgeText = "Busy",
                                      .extra = extra}));

  auto* icons = new QWidget;
  auto* iconRow = new QHBoxLayout(icons);
  iconRow->setContentsMargins(4, 4, 4, 4);
  iconRow->addWidget(new StatusIcon("usb", StatusLevel::on, "Linked"));
  iconRow->addWidget(new StatusIcon("usb", StatusLevel::degraded, "Slow"));
  iconRow->addWidget(new StatusIcon("usb", StatusLevel::off, "Off"));
  iconRow->addWidget(new BusyIconButton("sync", "Refresh", [] {}, false));
  iconRow->addWidget(new BusyIconButton("sync", "Refresh", [] {}, true));
  iconRow->addWidget(new RemoteControlButton("Auto shoot", false, false, [] {}));
  iconRow->addWidget(new RemoteControlButton("Auto shoot", true, true, [] {}));
  iconRow->addWidget(new ReminderBellButton(true, "Remind", [] {}));
  iconRow->addWidget(new ReminderBellButton(false, "Remind", [] {}));
  iconRow->addWidget(new SettingsIconButton("Settings", [] {}, true));
  iconRow->addStretch(1);
  column->addWidget(new HighlightPanel(true, icons, {}, {6, 4, 6, 4}));

  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->addWidget(buildIconLabelChip({.icon = "camera", .tooltip = "Camera", .active = true}));
  chipRow->addWidget(buildIconLabelChip({.label = "ISO", .onPressed = [] {}, .tooltip = "ISO"}));
  chipRow->addWidget(buildIconLabelChip({.icon = "tune", .tooltip = "Off", .enabled = false}));
  chipRow->addWidget(new OutlinedPillButton("autorenew", "Slewing", [] {}, true));
  chipRow->addStretch(1);
  column->addWidget(chips);

  auto* body = new QWidget;
  // An empty widget has no size of its own, so the open section would otherwise have no visible
  // body.
  body->setFixedHeight(40);
  column->addWidget(new ExpandableSection({.header = {.title = "M 31 Andromeda Galaxy",
                                                      .details = {"Galaxy", "mag 3.4", "Alt 52°"},
                                                      .chips = {"Tonight"}},
                                           .expanded = true,
                                           .onToggle = [] {},
                                           .body = body}));
  column->addWidget(new ExpandableSection({.header = {.title = "NGC 7000", .details = {"Nebula", "mag 4.0"}},
                                           .onToggle = [] {}}));
  column->addStretch(1);
  root->show();
  // Ends running animations before the layout events are handled and the image is taken, so the
  // picture does not depend on timing.
  clock.settle();
  QApplication::processEvents();
  const QImage image = root->grab().toImage();
  // Checks that the file could be written; the picture itself is not compared with anything.
  EXPECT_TRUE(image.save(testing::snapshotDir() + "/device_panels.png"));
}

}  // namespace
}  // namespace orvane::common
