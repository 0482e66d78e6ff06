/*
 * Builds the home page's side drawer and the route that slides it in. HomeMenu stays empty until
 * its first show, then lays out the header and the scrolling body; a theme change throws that
 * content away and builds it anew. The settings button and the account card act through
 * closeMenuThen, which pops the drawer first and hands the home page to the action after a delay.
 * The scroll offset is kept outside the widget, so it outlives both rebuilds and the drawer
 * itself. The version line runs its check in a detached coroutine that may outlast it.
 */
#include "home/menu/ui/home_menu.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "community/feedback/feedback_sign_in.h"
#include "home/menu/core/home_menu_layout.h"
#include "home/menu/ports.h"
#include "home/menu/ui/account_header.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/home_menu_section.h"
#include "home/menu/ui/home_menu_sections.h"
#include "home/menu/ui/menu_card.h"
#include "home/rail/home_actions.h"
#include "home/shell/home_page_slot.h"
#include "home/tour/feature_tour.h"
#include "home/tour/feature_anchor.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/package_info.h"
#include "platform/ui/navigator.h"
#include "platform/ui/side_panel_route.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

constexpr std::chrono::seconds kStatusShown{4};
constexpr const char* kSettingsPageRoute = "SettingsPage";

// Whether the interface speaks Chinese (the title then keeps the theme's font).
bool isChineseUi(const QWidget* context) {
  // With no messages to be found for the widget the answer is false, and the title takes its own
  // font family.
  const auto messages = common::appMessagesOf(context);
  return messages != nullptr && common::isChineseMessages(*messages);
}

// The application's icon, the bundled picture.
class AppMark : public QWidget {
 public:
  explicit AppMark(QWidget* parent) : QWidget(parent), picture_(QStringLiteral(":/images/pro.png")) {
    setObjectName(QStringLiteral("homeMenuAppMark"));
    setFixedSize(40, 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the 40 by 40 widget whatever its own size, hence the smooth
    // transform above.
    painter.drawPixmap(rect(), picture_);
  }

 private:
  QPixmap picture_;
};

}  // namespace

// The drawer is popped at once, and `context` is not touched after that. When there is no
// navigator or nothing to pop, the action still runs after the delay.
void closeMenuThen(const QWidget* context, std::function<void(QWidget* home)> action) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
      navigator != nullptr && navigator->canPop()) {
    navigator->pop();
  }
  // The action is moved into the coroutine's parameter, so it stays alive through the delay even
  // if the widget that started it is gone.
  platform::runDetached([](std::function<void(QWidget*)> act) -> QCoro::Task<> {
    co_await platform::delay(kMenuCloseDelay);
    // The home page is looked up after the delay, so the action gets the page that stands then,
    // not one remembered from before.
    if (QWidget* home = currentHomePage()) act(home);
  }(std::move(action)));
}

int& homeMenuScrollOffset() {
  static int offset = 0;
  return offset;
}

HomeMenuVersionLine::HomeMenuVersionLine(QString text, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  tap_ = new MenuTapArea(this);
  auto* inside = new QHBoxLayout(tap_);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->addWidget(new common::FittedLabel(text, 0.8, 400, &ThemeColors::dimText, tap_));
  tap_->setAccessibleName(text);
  column->addWidget(tap_);
  status_ = new common::FittedLabel({}, 0.78, 400, &ThemeColors::text, this);
  status_->hide();
  column->addWidget(status_);
  clear_ = new QTimer(this);
  clear_->setSingleShot(true);
  clear_->setInterval(kStatusShown);
  // An empty status also hides the label, so the line shrinks back to the version alone.
  QObject::connect(clear_, &QTimer::timeout, this, [this] { setStatus({}); });
  QObject::connect(tap_, &QAbstractButton::clicked, this, [this] { check(); });
}

// isHidden tells whether the label itself was hidden; isVisible would also be false while the menu
// around it is not on screen.
QString HomeMenuVersionLine::status() const { return status_->isHidden() ? QString() : status_->text(); }

void HomeMenuVersionLine::setStatus(const QString& status) {
  status_->setText(status);
  status_->setVisible(!status.isEmpty());
}

// Runs one check at a time: busy_ is set before the coroutine starts and cleared when the outcome
// arrives. The outcome is the check's own text, the error's text if it throws, or a message that
// the check is not available.
void HomeMenuVersionLine::check() {
  if (busy_) return;
  // A timer left from the previous outcome would wipe the new text. With an outcome shown at 0 s
  // and a tap at 3 s, it would clear the checking message at 4 s.
  clear_->stop();
  busy_ = true;
  setStatus(common::viewMessage(this, "message_checking_update"));
  // The line is passed as a QPointer, which turns null if the widget is destroyed while the check
  // is awaited. The coroutine must use it instead of `this`.
  platform::runDetached([](QPointer<HomeMenuVersionLine> line) -> QCoro::Task<> {
    std::optional<QString> outcome;
    const auto& check = homeMenuPort.get().checkForAppUpdate;
    if (!check) {
      platform::logLine("[home menu] the update check is not available");
      outcome = common::viewMessage(line, "home_not_available");
    } else {
      try {
        outcome = co_await check(line);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[home menu] the update check failed: ") + error.what());
        // The exception may arrive after the line was destroyed, and then there is nowhere to show
        // its text.
        if (line != nullptr) outcome = QString::fromUtf8(error.what());
      }
    }
    if (line == nullptr) co_return;  // the menu closed meanwhile
    line->busy_ = false;
    line->setStatus(outcome.value_or(QString()));
    // Only a text that is really shown needs clearing; no outcome or an empty one has already
    // hidden the label.
    if (outcome && !outcome->isEmpty()) line->clear_->start();
  }(this));
}

HomeMenu::HomeMenu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home_menu"));
  setAutoFillBackground(false);
  themeListener_ = platform::ui::Theme::application().addListener([this] {
    // Before the first show there is nothing to rebuild, and showEvent will build with the theme
    // of that moment.
    if (built_) buildHomeMenu();
  });
}

void HomeMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The scroll area's viewport and content do not fill their own background, so this colour shows
  // through the whole drawer.
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void HomeMenu::showEvent(QShowEvent* event) {
  // Later shows keep the built content; only the theme listener replaces it.
  if (!built_) {
    // A guided tour that opens the menu has had its menu-button step done.
    if (const auto run = currentFeatureTour()) run->consumedActivations.insert("home.menu_button");
    buildHomeMenu();
  }
  QWidget::showEvent(event);
}

void HomeMenu::buildHomeMenu() {
  built_ = true;
  // The old layout must go first, since a widget accepts no second layout while it has one.
  delete layout();
  // Only direct children are listed, because each deletes its own descendants. A recursive list
  // would hold pointers to widgets already deleted with their parents.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
  // The old header was just deleted, so the pointer is cleared until the new one is made below.
  account_ = nullptr;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Header: icon, title block, settings button.
  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 14, 10, 10);
  headerRow->setSpacing(10);
  headerRow->addWidget(new AppMark(header));
  auto* titleBlock = new QVBoxLayout;
  titleBlock->setSpacing(3);
  auto* title = new common::FittedLabel(common::viewMessage(this, "text_orvane_viviz"), 1.3, 700, &ThemeColors::text, header);
  title->setLineHeight(1.05);
  if (!isChineseUi(this)) title->setFamily(QStringLiteral("Nunito"));
  titleBlock->addWidget(title);
  const platform::services::PackageInfo& package = platform::services::appPackageInfo();
  const std::string version = homeMenuVersionText(package.versionName, package.buildNumber);
  if (!version.empty()) titleBlock->addWidget(new HomeMenuVersionLine(QString::fromStdString(version), header));
  headerRow->addLayout(titleBlock, 1);
  // One function serves both the button's click and the feature anchor, so both ways lead to the
  // same page.
  const std::function<void()> openSettings = [this] {
    closeMenuThen(this, [](QWidget* home) { openHomeRoute(home, kSettingsPageRoute); });
  };
  settings_ = buildMenuIconButton("settings_outlined", common::viewMessage(this, "action_settings"), openSettings);
  settings_->setParent(header);
  new FeatureAnchor(settings_, "settings", openSettings);
  headerRow->addWidget(settings_, 0, Qt::AlignTop);
  column->addWidget(header);

  // Body: the account card, the sections and the footer, scrolling.
  body_ = new QScrollArea(this);
  body_->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, which is why no horizontal scroll bar is needed.
  body_->setWidgetResizable(true);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(body_);
  auto* content = new QWidget(body_);
  content->setAutoFillBackground(false);
  auto* items = new QVBoxLayout(content);
  items->setContentsMargins(12, 4, 12, 16);
  items->setSpacing(10);
  body_->setWidget(content);

  const std::function<void()> openAccount = [this] {
    closeMenuThen(this, [](QWidget* home) { platform::runDetached(community::openSignInFromFeedback(home)); });
  };
  account_ = new AccountHeader(user_data::accountService(), user_data::userDataSyncService(), openAccount, content);
  new FeatureAnchor(account_, "general.menu_header.account", openAccount);
  items->addWidget(account_);
  for (HomeMenuSection* section : buildHomeMenuSections(content)) items->addWidget(section);
  items->addWidget(buildHomeMenuFooter(content));
  // Takes up the spare height, so that a short menu stays at the top instead of spreading its
  // rows.
  items->addStretch(1);
  column->addWidget(body_, 1);

  // The menu reopens where it was left, until the process ends.
  QScrollBar* bar = body_->verticalScrollBar();
  // The range is not known until the content is laid out, so the offset is restored when it
  // changes. With 300 stored, a maximum of 120 is passed over and a later one of 500 scrolls to
  // 300.
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int) {
    if (homeMenuScrollOffset() <= bar->maximum()) bar->setValue(homeMenuScrollOffset());
  });
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
    // With a maximum of 0 there is nothing to scroll, and a value reported then would overwrite
    // the stored offset with 0.
    if (bar->maximum() > 0) homeMenuScrollOffset() = value;
  });
}

// Searches all descendants, since the sections stand inside the scroll area's content. Before the
// content is built the result is nullptr.
HomeMenuSection* HomeMenu::section(const std::string& id) const {
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* section = dynamic_cast<HomeMenuSection*>(child);
    if (section != nullptr && section->id() == id) return section;
  }
  return nullptr;
}

// Returns the first match. Rows without an anchor carry an empty id, so an empty `anchorId` finds
// the first of those.
QWidget* HomeMenu::entry(const std::string& anchorId) const {
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* row = dynamic_cast<HomeMenuEntry*>(child);
    if (row != nullptr && row->description().anchorId == anchorId) return row;
  }
  return nullptr;
}

// The comparison is exact and uses the title as displayed, so `title` must be in the interface's
// current language.
QWidget* HomeMenu::entryTitled(const QString& title) const {
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* row = dynamic_cast<HomeMenuEntry*>(child);
    if (row != nullptr && row->description().title == title) return row;
  }
  return nullptr;
}

namespace {

// The drawer's panel: its width follows the window's.
class HomeMenuRoute : public platform::ui::SidePanelRoute {
 public:
  using SidePanelRoute::SidePanelRoute;

 protected:
  // The panel keeps its full width and only its left edge moves: wholly outside the area at t = 0,
  // flush with it at t = 1. With a width of 336 and t = 0.5, 168 pixels show and the panel starts
  // 168 left of the area.
  QRect bodyGeometry(const QRect& area, double t) const override {
    const int width = static_cast<int>(homeMenuWidth(area.width()));
    const int shown = static_cast<int>(std::lround(width * t));
    return {area.left() - width + shown, area.top(), width, area.height()};
  }
};

}  // namespace

std::unique_ptr<platform::ui::Route> buildHomeMenuRoute() {
  platform::ui::SidePanelRouteOptions options;
  options.edge = Qt::LeftEdge;
  options.barrierColor = QColor(0, 0, 0, 90);
  options.dismissible = true;
  options.enter = {std::chrono::milliseconds(240), platform::ui::curves::easeOutCubic};
  // The exit lasts 200 ms and kMenuCloseDelay is 180 ms, so an entry's action starts shortly
  // before the drawer has fully slid out.
  options.exit = {std::chrono::milliseconds(200), platform::ui::curves::easeInCubic};
  return std::make_unique<HomeMenuRoute>(new HomeMenu, platform::ui::RouteSettings{.name = kHomeMenuRoute},
                                         options);
}

}  // namespace orvane::home
