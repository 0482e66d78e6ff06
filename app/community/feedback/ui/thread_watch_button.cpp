/*
 * Shows and changes the watch state of one post through asynchronous backend calls. Creation, a
 * new post id and an account notification each start loadWatchState, while a click goes to
 * toggleWatch. Both coroutines set `busy_`, redraw, await the call and then apply the answer only
 * if the button still exists and `generation_` has not moved on. Every visible change passes
 * through refreshView.
 */
#include "community/feedback/ui/thread_watch_button.h"

#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/community_backend.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::community {

ThreadWatchButton::ThreadWatchButton(std::string postId, QWidget* parent, ThreadWatchCall call)
    : QToolButton(parent), postId_(std::move(postId)), call_(std::move(call)) {
  if (!call_) call_ = [](std::string id, std::optional<bool> watching) { return watchFeedbackPost(std::move(id), watching); };
  setObjectName(QStringLiteral("feedback-watch"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] { platform::runDetached(toggleWatch()); });
  account_ = user_data::accountService().listeners().addListener([this] { platform::runDetached(loadWatchState()); });
  // Has no effect until the button sits below a localization scope; the ParentChange event then
  // draws it.
  refreshView();
  platform::runDetached(loadWatchState());
}

ThreadWatchButton::~ThreadWatchButton() {
  // Coroutines still waiting hold their own reference to the flag, so they can see that the button
  // is gone without touching its members.
  ++generation_;
  *alive_ = false;
}

void ThreadWatchButton::setPostId(std::string postId) {
  if (postId == postId_) return;
  postId_ = std::move(postId);
  platform::runDetached(loadWatchState());
}

QCoro::Task<> ThreadWatchButton::loadWatchState() {
  const std::shared_ptr<bool> alive = alive_;
  // Each load makes earlier calls stale. If load 1 is waiting when setPostId starts load 2, the
  // answer to load 1 finds generation 2 and is dropped, and `busy_` stays set for load 2.
  const int g = ++generation_;
  busy_ = true;
  watching_.reset();
  refreshView();
  // The local copy keeps the function object alive during the wait, even if the button is deleted.
  const ThreadWatchCall call = call_;
  std::optional<bool> answer;
  try {
    answer = co_await call(postId_, std::nullopt);
  } catch (const std::exception&) {
    // The state stays unknown: the retry tooltip offers a new load.
  }
  // `*alive` must be tested first, as `generation_` is a member of the possibly deleted button.
  if (!*alive || generation_ != g) co_return;
  watching_ = answer;
  busy_ = false;
  refreshView();
}

QCoro::Task<> ThreadWatchButton::toggleWatch() {
  if (busy_) co_return;
  // With an unknown state there is nothing to invert, so this press only loads.
  if (!watching_) {
    co_await loadWatchState();
    co_return;
  }
  const std::shared_ptr<bool> alive = alive_;
  // The generation is read but not raised, so a load started meanwhile wins over this toggle.
  const int g = generation_;
  busy_ = true;
  refreshView();
  const bool target = !*watching_;
  // The notification prompt exists only on HarmonyOS; the desktop calls the backend directly.
  const ThreadWatchCall call = call_;
  try {
    const bool state = co_await call(postId_, target);
    // The backend's answer counts, not the requested target; on failure the former state stays.
    if (*alive && generation_ == g) watching_ = state;
  } catch (const std::exception&) {
    if (*alive && generation_ == g) common::showSnackMessage(this, common::viewMessage(this, "feedback_push_unavailable"));
  }
  if (!*alive || generation_ != g) co_return;
  busy_ = false;
  refreshView();
}

bool ThreadWatchButton::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) refreshView();
  return QToolButton::event(event);
}

void ThreadWatchButton::refreshView() {
  // The texts come from the messages above the button, once it has a place.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const bool on = watching_.value_or(false);
  const QColor colour = on ? colors.statusCaution : colors.text;
  QPixmap icon(20, 20);
  icon.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is copied into the icon.
    QPainter painter(&icon);
    painter.setFont(platform::ui::materialIconFont(20));
    painter.setPen(colour);
    painter.drawText(icon.rect(), Qt::AlignCenter, platform::ui::materialIcon(on ? "visibility" : "visibility_outlined"));
  }
  setIcon(QIcon(icon));
  setText(common::viewMessage(this, on ? "feedback_watch_watching" : "feedback_watch_label"));
  setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  const char* tip = !watching_ && !busy_ ? "feedback_watch_retry" : on ? "feedback_watch_stop" : "feedback_watch_start";
  setToolTip(common::viewMessage(this, tip));
  setEnabled(!busy_);
}

}  // namespace orvane::community
