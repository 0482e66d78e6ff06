/*
 * Asks before an identity is unlinked, runs the caller's action and reports the outcome in the
 * same widget. runUnlink() moves busy_, failed_ and lastMethod_ through an attempt and refresh()
 * turns them into text, colours and button states. busy_ also answers the route's pop guard, so it
 * must be false again before the dialog closes itself. Theme and messages come through the raw
 * context pointer, which therefore has to outlive the dialog. showIdentityUnlinkDialog() wraps all
 * this into an awaitable yes or no.
 */
#include "user_data/account/ui/identity_unlink_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

constexpr int kDialogWidth = 380;
constexpr int kSpinnerSize = 20;

QLabel* wrapped(const QString& text, const QWidget* themed, double size, int weight) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(Theme::of(themed).font(size, weight));
  return label;
}

}  // namespace

IdentityUnlinkDialog::IdentityUnlinkDialog(const QWidget* context, QString displayName, Unlink unlink,
                                           QWidget* parent)
    : QWidget(parent), context_(context), displayName_(std::move(displayName)), unlinkAction_(std::move(unlink)) {
  setObjectName(QStringLiteral("identityUnlinkDialog"));
  // Read from the context, because the dialog isn't placed in the widget tree yet while it is
  // being constructed.
  const auto& colors = Theme::of(context).colors();
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, colors.surface);
  background.setColor(QPalette::WindowText, colors.text);
  setPalette(background);
  setMinimumWidth(kDialogWidth);
  // The width may range from 380 to 500 pixels; the text wraps within it.
  setMaximumWidth(kDialogWidth + 120);
  const common::MessageArguments name{{"provider", displayName_.toStdString()}};

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 20, 22, 14);
  layout->setSpacing(12);
  layout->addWidget(wrapped(common::viewMessage(context, "identity_login_method", name), context, 1.2, 600));
  // Left empty here; the refresh() at the end of the constructor fills it in.
  content_ = wrapped(QString(), context, 1.0, 400);
  content_->setObjectName(QStringLiteral("content"));
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content_);
  layout->addWidget(scroll);

  close_ = new QPushButton(common::viewMessage(context, "action_close"));
  close_->setFlat(true);
  close_->setCursor(Qt::PointingHandCursor);
  close_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; }"
                                       "QPushButton:disabled { color: %2; }")
                            .arg(colors.accent.name(), colors.dimText.name()));
  connect(close_, &QPushButton::clicked, this, [this] {
    if (!busy_) common::closeSheetOrPop(this, false);
  });
  unlink_ = new QPushButton(common::viewMessage(context, "identity_unlink_action"));
  unlink_->setObjectName(QStringLiteral("unlink"));
  unlink_->setFlat(true);
  unlink_->setCursor(Qt::PointingHandCursor);
  // Keeps the button from collapsing when refresh() empties its label while busy.
  unlink_->setMinimumWidth(88);
  unlink_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; font-weight: 600; }"
                                        "QPushButton:disabled { color: %2; }")
                             .arg(colors.statusBad.name(), colors.dimText.name()));
  connect(unlink_, &QPushButton::clicked, this, [this] { platform::runDetached(runUnlink()); });
  // A child of the button rather than a layout item, so it is placed by hand in the button's own
  // coordinates: in a button 88 wide its left edge is (88 - 20) / 2 = 34.
  spinner_ = new common::LoadingSpinner(kSpinnerSize, 2, colors.statusBad, unlink_);
  spinner_->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(unlink_);
  layout->addLayout(buttons);
  refresh();
}

bool IdentityUnlinkDialog::event(QEvent* event) {
  // Once placed in its route: no barrier tap or back gesture while busy.
  if (event->type() == QEvent::Show) {
    // The constructor is too early for this, as the route is found through the widget's place in
    // the tree. The guard holds a QPointer since the route may outlive the dialog; once the dialog
    // is gone, popping is allowed.
    if (auto* route = platform::ui::Route::of(this)) {
      const QPointer<IdentityUnlinkDialog> self(this);
      route->setPopGuard(std::function<bool()>([self] { return !self || !self->busy_; }));
    }
  }
  // The null check covers a resize that arrives before the constructor has made the spinner.
  if (event->type() == QEvent::Resize && spinner_ != nullptr) {
    spinner_->move((unlink_->width() - kSpinnerSize) / 2, (unlink_->height() - kSpinnerSize) / 2);
  }
  return QWidget::event(event);
}

void IdentityUnlinkDialog::refresh() {
  const common::MessageArguments name{{"provider", displayName_.toStdString()}};
  const auto& colors = Theme::of(context_).colors();
  QPalette palette = content_->palette();
  // The failure text takes the place of the description. As runUnlink() clears failed_ on a new
  // attempt, the description returns while the retry runs.
  if (failed_) {
    content_->setText(common::viewMessage(context_, lastMethod_ ? "identity_unlink_last_method" : "identity_unlink_failed"));
    palette.setColor(QPalette::WindowText, colors.statusBad);
  } else {
    content_->setText(common::viewMessage(context_, "identity_enabled_notice", name) + QStringLiteral("\n\n") +
                      common::viewMessage(context_, "identity_unlink_description", name));
    palette.setColor(QPalette::WindowText, colors.text);
  }
  content_->setPalette(palette);
  close_->setEnabled(!busy_);
  unlink_->setEnabled(!busy_);
  // The label gives way to the spinner drawn in the middle of the button.
  unlink_->setText(busy_ ? QString() : common::viewMessage(context_, "identity_unlink_action"));
  spinner_->move((unlink_->width() - kSpinnerSize) / 2, (unlink_->height() - kSpinnerSize) / 2);
  spinner_->setVisible(busy_);
}

QCoro::Task<> IdentityUnlinkDialog::runUnlink() {
  if (busy_) co_return;
  // Set before the first suspension, so a second click finds it and returns, and the pop guard
  // refuses from this point on.
  busy_ = true;
  failed_ = false;
  refresh();
  const QPointer<IdentityUnlinkDialog> self(this);
  // The copy lives in the coroutine frame. If the action is a lambda coroutine, it reaches its
  // captures through the function object, which must survive the wait even if the dialog and its
  // unlinkAction_ don't.
  const Unlink action = unlinkAction_;
  std::exception_ptr failure;
  try {
    co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // Cleared first so that the pop guard lets the closing through.
    busy_ = false;
    common::closeSheetOrPop(this, true);
    co_return;
  }
  platform::logLine("[account] unlinking " + displayName_.toStdString() + " failed: " + platform::describeError(failure));
  bool lastMethod = false;
  try {
    // Rethrown only to look at its type: a CloudRequestException with the lastSignInMethod code
    // selects the last-method message, anything else the general one.
    std::rethrow_exception(failure);
  } catch (const CloudRequestException& error) {
    lastMethod = error.hasCode(CloudErrorCode::lastSignInMethod);
  } catch (...) {
    // Any other failure reads as a plain failure, already logged above.
  }
  busy_ = false;
  failed_ = true;
  lastMethod_ = lastMethod;
  refresh();
}

QCoro::Task<bool> showIdentityUnlinkDialog(const QWidget* context, QString displayName,
                                           IdentityUnlinkDialog::Unlink unlink) {
  // The builder keeps the action and copies it into the dialog it makes, so calling the builder
  // doesn't use the action up.
  std::function<QWidget*()> builder = [context, displayName, unlink = std::move(unlink)] {
    return new IdentityUnlinkDialog(context, displayName, unlink);
  };
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context);
  const nlohmann::json answer = co_await std::move(shown);
  // The type is tested first because get<bool>() throws on a value that isn't a boolean. A null
  // answer thus counts as not unlinked.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace orvane::user_data
