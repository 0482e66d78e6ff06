/*
 * Asks for a camera's address, has it checked and hands back the camera found. The button and the
 * form's submit both lead to confirm, which starts a detached check that reports back through
 * callbacks holding the sheet only weakly. What changes on the form and the button comes from one
 * state value: it is copied, edited and passed to setState. A found camera is handed over before
 * the route is removed, so it is already stored when showWifiAddressSheet resumes.
 */
#include "camera/search/ui/wifi_address_sheet.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "camera/search/ui/wifi_address_form.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/card_sheet_scroll.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kSidePadding = 20;
constexpr int kBottomPadding = 24;
// Milliseconds the bottom padding takes to reach its new value after the keyboard's rectangle
// changes.
constexpr int kInsetMs = 180;
constexpr int kButtonIcon = 18;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Ease-out cubic, the curve the sheet's padding follows the keyboard with.
QEasingCurve easeOutCubic() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The segment starts at (0, 0) by itself; its last point has to be (1, 1) for the animation to
  // land on its end value.
  curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
  return curve;
}

// A free coroutine with its parameters taken by value: the frame owns the entry, the settings and
// the callback while the check is suspended, so the sheet may be destroyed meanwhile. settle can
// use the sheet without a null test because it runs only after the test here.
QCoro::Task<> runCheck(QPointer<WifiAddressSheet> sheet, ManualAddressEntry entry, ManualAddressCheckSettings settings,
                       std::function<void(const ManualAddressOutcome&)> settle) {
  const ManualAddressOutcome outcome = co_await checkManualAddress(std::move(entry), std::move(settings));
  // A sheet closed meanwhile takes nothing.
  if (sheet && sheet->stillShown()) settle(outcome);
}

}  // namespace

WifiAddressSheet::WifiAddressSheet(ManualAddressCheckSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("wifiAddressSheet"));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(kSidePadding, 4, kSidePadding, kBottomPadding);
  column_->setSpacing(0);
  auto* title = new QLabel(qs(texts.ridizuManualIpAdd()), this);
  title->setObjectName(QStringLiteral("wifiAddressTitle"));
  title->setFont(theme.font(1.15, 700));
  column_->addWidget(title);
  column_->addSpacing(16);

  form_ = new WifiAddressForm({.submit = [this] { confirm(); },
                               .setNeedAuthentication =
                                   [this](bool on) {
                                     // The box changes the state first and setState then redraws
                                     // the form from it, so the stored state stays the source of
                                     // what is shown.
                                     WifiAddressSheetState next = state_;
                                     next.needAuthentication = on;
                                     setState(next);
                                   },
                               .flipPasswordVisible =
                                   [this] {
                                     WifiAddressSheetState next = state_;
                                     next.passwordVisible = !next.passwordVisible;
                                     setState(next);
                                   },
                               .hideKeyboard = [this] { hideKeyboard(); }},
                              this);
  // The sheet grows with the form, as its status line comes and goes.
  scroll_ = common::scrollingCardSheet(form_);
  scroll_->setParent(this);
  scroll_->setObjectName(QStringLiteral("wifiAddressScroll"));
  // QScrollArea::setWidget turns background filling on for its widget, so this has to come after
  // the form is wrapped.
  form_->setAutoFillBackground(false);
  // Dragging the form hides the keyboard.
  QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideKeyboard(); });
  // The stretch gives spare height to the form alone; the title and the button row keep their own.
  column_->addWidget(scroll_, 1);
  column_->addSpacing(12);

  connect_ = new QPushButton(this);
  connect_->setObjectName(QStringLiteral("wifiConnectButton"));
  connect_->setCursor(Qt::PointingHandCursor);
  connect_->setMinimumHeight(44);
  connect_->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 14px; "
                                         "padding: 0 20px; } QPushButton:disabled { background: %2; }")
                              .arg(colors.accent.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  // The button has no text or icon of its own; this layout places the icon, the spinner and the
  // label inside it.
  auto* inside = new QHBoxLayout(connect_);
  inside->setContentsMargins(20, 0, 20, 0);
  inside->setSpacing(8);
  linkIcon_ = new QLabel(connect_);
  linkIcon_->setPixmap(
      platform::ui::materialIconPixmap("link", colors.accentInk, kButtonIcon, connect_->devicePixelRatioF()));
  progress_ = new common::LoadingSpinner(kButtonIcon, 2, colors.accentInk, connect_);
  progress_->setObjectName(QStringLiteral("wifiConnectProgress"));
  auto* label = new QLabel(qs(texts.textConnect()), connect_);
  label->setObjectName(QStringLiteral("wifiConnectLabel"));
  label->setFont(theme.font(1.0, 600));
  QPalette ink = label->palette();
  ink.setColor(QPalette::WindowText, colors.accentInk);
  label->setPalette(ink);
  inside->addWidget(linkIcon_);
  inside->addWidget(progress_);
  inside->addWidget(label);
  progress_->hide();
  // QPushButton's size hint takes no account of a layout put inside it, so the width is set by
  // hand. The spinner is hidden by now and is not counted: with an 18 wide icon the sum is 20 + 18
  // + 8 + label + 20. The spinner is made with the same size and takes the icon's place while
  // busy.
  connect_->setMinimumWidth(inside->sizeHint().width());
  QObject::connect(connect_, &QPushButton::clicked, this, [this] { confirm(); });
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(connect_);
  centred->addStretch(1);
  column_->addLayout(centred);

  inset_ = new QVariantAnimation(this);
  inset_->setDuration(kInsetMs);
  inset_->setEasingCurve(easeOutCubic());
  // Each animation step replaces the bottom margin only; the other three are read back and kept.
  QObject::connect(inset_, &QVariantAnimation::valueChanged, this, [this](const QVariant& bottom) {
    const QMargins margins = column_->contentsMargins();
    column_->setContentsMargins(margins.left(), margins.top(), margins.right(), bottom.toInt());
  });
  // The input method object outlives the sheet; naming the sheet as context ends the connection
  // with it.
  QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
                   [this] { followKeyboard(); });
  // Has to come last: setState uses the form, the icon, the spinner and the button made above.
  setState({});
}

WifiAddressSheet::~WifiAddressSheet() = default;

void WifiAddressSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the route lookup and the initial focus belong to the
  // first time only.
  if (started_) return;
  started_ = true;
  // Looked up here and not in the constructor, because the sheet is built before it joins the
  // window. Without such a route inRoute_ stays false and only closed_ decides whether the sheet
  // is still shown.
  if (const auto* route = dynamic_cast<const common::AppSheetRoute*>(platform::ui::Route::of(this))) {
    inRoute_ = true;
    routeLifetime_ = route->lifetime();
  }
  QLineEdit* address = form_->addressField();
  address->setFocus();
  address->setCursorPosition(static_cast<int>(address->text().size()));
}

void WifiAddressSheet::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  hideKeyboard();
}

bool WifiAddressSheet::stillShown() const {
  if (closed_) return false;
  if (!inRoute_) return true;
  // The lifetime is tested before the route is looked up, so a route that has ended gives false
  // without being touched.
  if (routeLifetime_.expired()) return false;
  const platform::ui::Route* route = platform::ui::Route::of(this);
  return route != nullptr && route->isActive();
}

void WifiAddressSheet::setState(WifiAddressSheetState state) {
  // The state is stored before anything is drawn. The link icon and the spinner then get opposite
  // visibility, so one of them holds the place in the button.
  state_ = std::move(state);
  form_->showState(state_);
  linkIcon_->setVisible(!state_.busy);
  progress_->setVisible(state_.busy);
  connect_->setEnabled(!state_.busy);
}

void WifiAddressSheet::hideKeyboard() {
  // Focus is cleared only when it lies inside this sheet, so a field elsewhere keeps its own.
  if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  QGuiApplication::inputMethod()->hide();
}

void WifiAddressSheet::followKeyboard() {
  const int keyboard = static_cast<int>(QGuiApplication::inputMethod()->keyboardRectangle().height());
  inset_->stop();
  // Starting from the present margin lets a change that arrives in the middle of an animation go
  // on without a jump.
  inset_->setStartValue(column_->contentsMargins().bottom());
  // A keyboard 300 high gives a padding of 324; once it is gone the height is 0 and the padding
  // returns to 24.
  inset_->setEndValue(keyboard + kBottomPadding);
  inset_->start();
}

std::string WifiAddressSheet::failureText(ManualAddressFailure failure) const {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  switch (failure) {
    case ManualAddressFailure::invalidAddress:
      return texts.ridizuManualIpInvalid();
    case ManualAddressFailure::credentialsMissing:
      return texts.ridizuAccessAuthMissing();
    case ManualAddressFailure::portClosed:
      return texts.ridizuManualIpPortClosed();
    case ManualAddressFailure::notFound:
      return texts.ridizuManualIpNotFound();
    case ManualAddressFailure::rejected:
      return texts.ridizuManualIpRejected();
  }
  // Reached only by a value outside the named failures, which then reads as not found.
  return texts.ridizuManualIpNotFound();
}

void WifiAddressSheet::confirm() {
  // The form's submit arrives here too, so the disabled button alone would not keep a second check
  // from starting while one is busy.
  if (state_.busy || closed_) return;
  const QPointer<WifiAddressSheet> self(this);
  ManualAddressCheckSettings settings = settings_;
  // The busy state begins when the check calls this with the address, not in confirm itself. The
  // sheet may be gone by then, hence the test of self.
  settings.checking = [self](const std::string& address) {
    if (!self) return;
    self->hideKeyboard();
    WifiAddressSheetState next = self->state_;
    next.busy = true;
    next.statusText = l10n::cards::Messages(*common::appLocalizationsOf(self)).ridizuManualIpChecking(address);
    self->setState(next);
  };
  settings.stillOpen = [self] { return self && self->stillShown(); };
  // The entry is read from the fields now, so later typing does not change the check under way.
  platform::runDetached(
      runCheck(self, form_->entry(state_), std::move(settings), [self](const ManualAddressOutcome& outcome) {
        // Starts from the state as it is now, not as it was when the check began. Without a
        // failure the status text is carried over unchanged.
        WifiAddressSheetState next = self->state_;
        next.busy = false;
        if (outcome.failure) next.statusText = self->failureText(*outcome.failure);
        self->setState(next);
        if (outcome.camera) self->closeWith(*outcome.camera);
      }));
}

void WifiAddressSheet::closeWith(DiscoveredCamera camera) {
  // Set first, so that from here on stillShown gives false and confirm does nothing, although the
  // route is removed only later.
  closed_ = true;
  if (onFound_) onFound_(camera);
  const QPointer<WifiAddressSheet> self(this);
  // The answer may come inside this sheet's own event: the route goes after it.
  platform::scheduleMicrotask([self] {
    if (!self) return;
    platform::ui::Route* route = platform::ui::Route::of(self);
    // The route may have been closed before the microtask runs, so it is looked up and tested
    // afresh.
    if (route != nullptr && route->isActive() && route->navigator() != nullptr) {
      // The route's result is an empty JSON value; the camera has already gone out through
      // onFound_.
      route->navigator()->removeRoute(*route, nlohmann::json());
    }
  });
}

QCoro::Task<std::optional<DiscoveredCamera>> showWifiAddressSheet(const QWidget* context,
                                                             ManualAddressCheckSettings settings) {
  // Shared by this coroutine and the sheet's callback, so the slot lives as long as either of them
  // needs it.
  auto found = std::make_shared<std::optional<DiscoveredCamera>>();
  const QPointer<const QWidget> from(context);
  auto build = [from, found, settings = std::move(settings)]() -> QWidget* {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("wifiAddressSheetHolder"));
    // The sheet is built before it joins the window: it reads the texts of the view it opened from.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(from)) {
      common::LocalizationScope::provide(holder, scope->cards(), scope->viviz());
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new WifiAddressSheet(settings, holder);
    sheet->setOnFound([found](const DiscoveredCamera& camera) { *found = camera; });
    layout->addWidget(sheet);
    return holder;
  };
  co_await common::showAppModalSheet(std::move(build), context,
                                     {.showDragHandle = true,
                                      .background = platform::ui::Theme::of(context).colors().surface,
                                      .scrollControlled = true});
  // The slot is still empty when the sheet closed without a camera, which gives the caller none.
  co_return std::as_const(*found);
}

}  // namespace orvane::camera
