/*
 * Shows the plan pill, or the background work strip while the chosen owners have running work, and
 * cross-fades between them. Listeners on the active plan, the work centre and the banners lead to
 * rebuild(), which updates the pill in place or hands a new widget to showContent(). An event
 * filter on the strip and its children feeds the mouse to pointer(), which turns a horizontal drag
 * into a banner swipe. The pill's actions go through runAction(), which reports their failures.
 */
#include "home/plans/ui/home_plan_strip.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <cmath>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "home/plans/ui/plan_pill.h"
#include "home/status/home_status_banners.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {

// Full opacity removes the effect instead of setting it to 1, so a widget at rest is painted
// directly; Qt deletes the effect when it is replaced by null.
void setOpacity(QWidget* widget, double opacity) {
  if (widget == nullptr) return;
  auto* effect = dynamic_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  if (opacity >= 1.0) {
    if (effect != nullptr) widget->setGraphicsEffect(nullptr);
    return;
  }
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

}  // namespace

HomePlanStrip::HomePlanStrip(std::optional<std::set<std::string>> owners, QWidget* parent)
    : QWidget(parent), owners_(std::move(owners)) {
  setObjectName(QStringLiteral("homePlanStrip"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // One value drives both children: at 0.25 the new one has opacity 0.25 and the old one 0.75. The
  // old child is deleted once the fade has come to rest at 1.
  fadeListener_ = fade_.addListener([this] {
    setOpacity(current_, fade_.value());
    setOpacity(leaving_, 1 - fade_.value());
    if (!fade_.isAnimating() && fade_.value() >= 1.0 && leaving_) leaving_->deleteLater();
  });
  setAttribute(Qt::WA_MouseTracking, false);
  installEventFilter(this);
  // Changes before the first show are ignored, because showEvent() builds from the state of that
  // moment.
  const auto changed = [this] {
    if (built_) rebuild();
  };
  const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
  const BackgroundWorkPort& work = backgroundWorkPort.get();
  if (records.listenActivePlan) planListener_ = records.listenActivePlan(changed);
  if (work.listenBackgroundWork) workListener_ = work.listenBackgroundWork(changed);
  bannerListener_ = home::HomeBannerCenter::instance().addListener(changed);
  if (records.listenUserDataChanges) {
    userDataListener_ = records.listenUserDataChanges([](const std::set<user_data::OrvaneUserDataKind>& kinds) {
      const auto& refresh = user_data::planRecordsPort.get().refreshActivePlanTitle;
      if (refresh && kinds.contains(user_data::OrvaneUserDataKind::plan)) refresh();
    });
  }
  if (records.refreshActivePlanTitle) records.refreshActivePlanTitle();
  // Only the first start of the run acts.
  startHomeStatusBanners();
}

void HomePlanStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  rebuild();
}

void HomePlanStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && built_) rebuild();
}

// Null while the work strip is shown, which tells rebuild() that it needs a new pill.
PlanPill* HomePlanStrip::pill() const { return dynamic_cast<PlanPill*>(current_.data()); }

// Recognised by the object name given in rebuild(), since the port returns a plain QWidget.
QWidget* HomePlanStrip::workStrip() const {
  return current_ && current_->objectName() == QStringLiteral("bgw-strip") ? current_.data() : nullptr;
}

QSize HomePlanStrip::sizeHint() const { return QSize(PlanPill::kMaxWidth, PlanPill::kHeight); }

// Reads the whole state afresh, so a listener need not say what changed. Absent port functions
// count as no plan and no running work.
void HomePlanStrip::rebuild() {
  const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
  const BackgroundWorkPort& work = backgroundWorkPort.get();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  content_ = buildHomePlanStripContent(records.activePlan ? records.activePlan() : std::nullopt,
                                       common::qStr(texts.planDraftTitle()),
                                       work.visibleBackgroundActivities ? work.visibleBackgroundActivities()
                                                                        : std::vector<BackgroundActivityRef>{},
                                       owners_);
  const bool banner = home::topHomeBanner() != nullptr;

  if (content_.activities.empty() || !work.buildBackgroundWorkStrip) {
    PlanPill::Params params{content_.title, content_.shotCount,
                            [this] { runAction(renamePlanFromPill(this)); },
                            [this] { runAction(saveShotFromPill(this)); },
                            [this] { runAction(openPlanShots(this)); }, banner};
    // A pill already on show takes the new values in place, so a changed title or shot count
    // starts no fade.
    if (PlanPill* shown = pill()) {
      shown->setParams(std::move(params));
      return;
    }
    showContent(new PlanPill(std::move(params), this));
    return;
  }
  // With three activities, the first is shown and the count of others is 2.
  QWidget* strip = work.buildBackgroundWorkStrip(content_.activities.front(),
                                                 static_cast<int>(content_.activities.size()) - 1, owners_);
  strip->setObjectName(QStringLiteral("bgw-strip"));
  // Makes the strip the owner. Changing the parent also hides a widget, so showContent() has to
  // show it afterwards.
  strip->setParent(this);
  showContent(strip);
}

// Keeps at most two children: one still fading out is deleted at once when the next change
// arrives, and the current one takes its place.
void HomePlanStrip::showContent(QWidget* next) {
  if (leaving_) delete leaving_.data();
  const bool first = current_.isNull();
  leaving_ = current_;
  current_ = next;
  current_->installEventFilter(this);
  // Qt delivers the mouse to the innermost widget, so a swipe starting on a button is seen only if
  // that button has the filter too.
  for (QWidget* child : current_->findChildren<QWidget*>()) child->installEventFilter(this);
  current_->show();
  placeChildren();
  if (first) {
    fade_.setValue(1);
    return;
  }
  fade_.setValue(0);
  setOpacity(current_, 0);
  fade_.forward();
}

void HomePlanStrip::placeChildren() {
  for (QWidget* child : {current_.data(), leaving_.data()}) {
    if (child == nullptr) continue;
    // Both children get the same centred rectangle and so overlap during the fade. If the maximum
    // were 400, a strip 500 wide would place them at x = 50.
    const int width = std::min(this->width(), PlanPill::kMaxWidth);
    child->setGeometry((this->width() - width) / 2, 0, width, PlanPill::kHeight);
  }
}

void HomePlanStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

bool HomePlanStrip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      // Presses and moves still reach the control, so a tap works as usual. Only the release of a
      // drag is swallowed, which is why the button's pressed state must be undone by hand.
      const bool dragged = pointer(event->type(), static_cast<QMouseEvent*>(event)->globalPosition());
      if (dragged && event->type() == QEvent::MouseButtonRelease) {
        // A swipe is not a tap on the control it started on.
        if (auto* button = dynamic_cast<QAbstractButton*>(watched)) button->setDown(false);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool HomePlanStrip::pointer(QEvent::Type type, QPointF globalPosition) {
  const auto now = platform::ui::AnimationClock::current().now();
  if (type == QEvent::MouseButtonPress) {
    // Samples left from the previous gesture would distort the release speed.
    velocity_.reset();
    velocity_.addSample(now, globalPosition);
    swipeStart_ = globalPosition;
    swiping_ = true;
    dragging_ = false;
    return false;
  }
  if (!swiping_) return false;
  velocity_.addSample(now, globalPosition);
  // Only horizontal distance counts, and a drag stays one until release even if the pointer
  // returns to its start.
  if (std::abs(globalPosition.x() - swipeStart_.x()) > kSwipeSlop) dragging_ = true;
  if (type != QEvent::MouseButtonRelease) return dragging_;
  swiping_ = false;
  if (!dragging_) return false;
  dragging_ = false;
  // A slow drag gives `none` yet still returns true below, so its release clicks nothing.
  switch (bannerSwipeFor(velocity_.velocity(now).x(), home::topHomeBanner() != nullptr)) {
    case BannerSwipe::raiseAttention:
      home::showBannerAttention();
      break;
    case BannerSwipe::dismissTop:
      home::dismissTopHomeBanner();
      break;
    case BannerSwipe::none:
      break;
  }
  return true;
}

void HomePlanStrip::runAction(QCoro::Task<> task) {
  QPointer<HomePlanStrip> self(this);
  // The task and pointer are parameters, not captures: parameters move into the coroutine's frame,
  // whereas captures would die with this temporary lambda while the action is still suspended. If
  // the strip is gone by then, the error is only logged.
  platform::runDetached([](QCoro::Task<> action, QPointer<HomePlanStrip> strip) -> QCoro::Task<> {
    try {
      co_await std::move(action);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[plans] ") + error.what());
      if (strip) common::showSnackMessage(strip, QString::fromUtf8(error.what()));
    }
  }(std::move(task), self));
}

QWidget* buildHomePlanStripPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("homePlanStripPage"));
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, Theme::of(page).colors().background);
  page->setPalette(palette);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(12, 12, 12, 12);
  // No owner set is given, so the work of all owners appears here.
  column->addWidget(new HomePlanStrip(std::nullopt, page));
  column->addStretch(1);
  return page;
}

}  // namespace orvane::home
