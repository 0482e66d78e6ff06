/*
 * Shows staff which trajectory parts of a launch are held locally and on the server, and lets them
 * publish or remove the server's record. The view is redrawn whole from the trajectory store, on
 * each change of its revision and whenever the busy state is set. A button starts publishFlow or
 * removeFlow, which prepare the texts for runChange; that one asks, turns busy on, awaits the
 * action, reports the outcome and turns busy off. Because the panel can be closed during either
 * wait, runChange checks a shared alive flag after both.
 */
#include "aerospace/rockets/ui/server_trajectory_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_trajectory_actions.h"
#include "aerospace/rockets/ui/server_trajectory_buttons.h"
#include "common/backend/signed_in_user.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

// Returns an empty string when no part is set; rebuild() relies on that to tell that there is
// nothing to publish.
QString describeTrajectoryParts(const QWidget* context, const TrajectoryParts& parts) {
  QStringList items;
  const auto track = [&](const char* stageKey) {
    return common::viewMessage(context, "rocket_server_part_track",
                               {{"stage", common::viewMessage(context, stageKey).toStdString()}});
  };
  if (parts.vehicleTrack) items << track("rocket_stage2_label");
  if (parts.boosterTrack) items << track("rocket_stage1_label");
  if (parts.heading) {
    // Rounds to whole degrees, halves away from zero: 92.5 is shown as 93.
    const long degrees = std::lround(*parts.heading);
    items << common::viewMessage(context, "rocket_server_part_heading", {{"deg", std::to_string(degrees)}});
  }
  if (parts.other) items << common::viewMessage(context, "rocket_server_part_other");
  return items.join(QStringLiteral(", "));
}

ServerTrajectoryActions defaultServerTrajectoryActions() {
  return {.publish = &publishLaunchTrajectory,
          .remove = &removeLaunchTrajectory,
          .confirm = [](const QWidget* context, QString title, QString body, QString confirm) {
            return common::askQuestion(context, "rocketServerChangeConfirm", std::move(title), std::move(body),
                                       std::move(confirm));
          }};
}

ServerTrajectoryPanel::ServerTrajectoryPanel(RocketLaunch launch, QWidget* parent, ServerTrajectoryActions actions)
    : QWidget(parent), launch_(std::move(launch)), actions_(std::move(actions)) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(6);
  // As tall as its lines: the trajectory block stacks it with others.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The listener captures this, so the destructor has to remove it.
  revisionListener_ = RocketTrajectoryStore::instance().rocketTrackRevision().addListener([this] { rebuild(); });
  rebuild();
}

// The flag turns false before the members go, so a flow still waiting on a question or an action
// sees that the panel is closed.
ServerTrajectoryPanel::~ServerTrajectoryPanel() {
  *alive_ = false;
  revisionListener_.remove();
}

QString ServerTrajectoryPanel::statusText() const { return status_ ? status_->text() : QString(); }
QString ServerTrajectoryPanel::hintText() const { return hint_ ? hint_->text() : QString(); }

void ServerTrajectoryPanel::rebuild() {
  common::clearLayout(column_);
  // Reset together with the layout, so that the accessors don't hand out widgets of the previous
  // build; for users who aren't staff they stay null and the texts empty.
  publish_ = nullptr;
  remove_ = nullptr;
  status_ = nullptr;
  hint_ = nullptr;
  shown_ = common::isStaffUser();
  if (!shown_) {
    setFixedSize(0, 0);
    return;
  }
  // Lifts the zero size set above for non-staff users; without it a panel that was once hidden
  // would stay at 0 by 0 after a later rebuild for a staff user.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  const QString local = describeTrajectoryParts(this, localTrajectoryParts(tables, launch_.id));
  const std::optional<TrajectoryParts> serverParts = serverTrajectoryParts(tables, launch_.id);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);

  // Publish needs something local to send; remove, a server record. While an
  // action runs both are disabled and publish shows its progress.
  std::function<void()> onPublish;
  // An empty function is what disables publish, so busy is checked here.
  if (!local.isEmpty() && !busy_) onPublish = [this] { platform::runDetached(publishFlow()); };
  std::function<void()> onRemove;
  // Remove keeps its action while busy, because without one its button would vanish; it is
  // disabled below instead.
  if (serverParts) onRemove = [this] { platform::runDetached(removeFlow()); };
  auto* buttons = new ServerTrajectoryButtons(busy_, std::move(onPublish), std::move(onRemove), this);
  publish_ = buttons->publishButton();
  publish_->setObjectName(QStringLiteral("rocketServerPublish"));
  remove_ = buttons->removeButton();
  if (remove_) {
    remove_->setObjectName(QStringLiteral("rocketServerRemove"));
    remove_->setEnabled(!busy_);
  }
  column_->addWidget(buttons);

  // Adds the label at the end of the column, so the order of the calls is the order of the lines.
  const auto dimmed = [&](const QString& text) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setFont(theme.font(0.85));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
    column_->addWidget(label);
    return label;
  };
  status_ = dimmed(serverParts ? common::viewMessage(this, "rocket_server_on_server",
                                                     {{"parts", describeTrajectoryParts(this, *serverParts).toStdString()}})
                               : common::viewMessage(this, "rocket_server_none"));
  // Shown under the same condition that leaves publish without an action, to explain the disabled
  // button.
  if (local.isEmpty()) hint_ = dimmed(common::viewMessage(this, "rocket_server_publish_hint"));
}

// The buttons take the busy state only when they are made, hence the rebuild.
void ServerTrajectoryPanel::setBusy(bool busy) {
  busy_ = busy;
  rebuild();
}

QCoro::Task<> ServerTrajectoryPanel::publishFlow() {
  // Read again at the click, so that the question names the parts held at that moment.
  const QString local =
      describeTrajectoryParts(this, localTrajectoryParts(RocketTrajectoryStore::instance().tables(), launch_.id));
  co_await runChange(common::viewMessage(this, "rocket_server_publish_confirm_title"),
                     common::viewMessage(this, "rocket_server_publish_confirm_body", {{"parts", local.toStdString()}}),
                     common::viewMessage(this, "rocket_server_publish"), actions_.publish,
                     common::viewMessage(this, "rocket_server_published"));
}

QCoro::Task<> ServerTrajectoryPanel::removeFlow() {
  co_await runChange(common::viewMessage(this, "rocket_server_remove_confirm_title"),
                     common::viewMessage(this, "rocket_server_remove_confirm_body"),
                     common::viewMessage(this, "rocket_server_remove"), actions_.remove,
                     common::viewMessage(this, "rocket_server_removed"));
}

QCoro::Task<> ServerTrajectoryPanel::runChange(QString title, QString body, QString confirmLabel,
                                               std::function<QCoro::Task<>(RocketLaunch)> action, QString success) {
  // The coroutine can outlive the panel, so it watches the flag through a weak pointer of its own
  // and doesn't touch a member to find out.
  const std::weak_ptr<bool> alive = alive_;
  const auto stillShown = [alive] { return !alive.expired() && *alive.lock(); };
  bool confirmed = false;
  // Without a confirm action the answer stays false and nothing is run.
  if (actions_.confirm) confirmed = co_await actions_.confirm(this, std::move(title), std::move(body), std::move(confirmLabel));
  // A panel closed while the question was open runs nothing.
  if (!confirmed || !stillShown()) co_return;
  setBusy(true);
  // The copy lives in the coroutine, so the action's argument doesn't depend on the panel still
  // being there.
  const RocketLaunch launch = launch_;
  std::optional<QString> failure;
  try {
    // Turns a missing action into an ordinary failure with a readable message, reported like the
    // others.
    if (!action) throw std::runtime_error("not available");
    co_await action(launch);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[rockets] the server trajectory change failed: ") + error.what());
    failure = QString::fromUtf8(error.what());
  }
  // A panel closed during the action shows no message and is not rebuilt; the action itself has
  // run to its end, and a failure is already logged.
  if (!stillShown()) co_return;
  common::showSnackMessage(this, failure ? common::viewMessage(this, "rocket_server_failed",
                                                               {{"error", failure->toStdString()}})
                                         : success);
  // Reached after success and failure alike, so a failed change can be tried again.
  setBusy(false);
}

}  // namespace orvane::aerospace
