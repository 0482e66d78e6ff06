/*
 * Builds a row from the actions it is given: an empty publish action leaves a disabled button, an
 * empty remove action leaves no button at all.
 */
#include "aerospace/rockets/ui/server_trajectory_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "aerospace/rockets/ui/launch_page_buttons.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

ServerTrajectoryButtons::ServerTrajectoryButtons(bool busy, std::function<void()> onPublish,
                                                 std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent) {
  QWidget* context = parent ? parent : this;
  const auto& colours = platform::ui::Theme::of(context).colors();
  const l10n::cards::Messages cards(*common::appLocalizationsOf(context));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  publish_ = outlinedLaunchButton(QString::fromStdString(cards.rocketServerPublish()), "cloud_upload", colours.accent,
                                  this);
  if (busy) {
    // The icon goes first, as the spinner is drawn over the button; being its child, it moves and
    // is deleted with it.
    publish_->setIcon(QIcon());
    progress_ = new common::LoadingSpinner(18, 2, colours.accent, publish_);
    progress_->move(12, 11);
  }
  // Busy alone doesn't disable the button, so the caller must also pass no action. The test stands
  // before the connect, which moves the action away.
  publish_->setEnabled(static_cast<bool>(onPublish));
  if (onPublish) QObject::connect(publish_, &QPushButton::clicked, this, [action = std::move(onPublish)] { action(); });
  row->addWidget(publish_, 1);
  if (onRemove) {
    remove_ = iconLaunchButton("cloud_off", colours.dimText, QString::fromStdString(cards.rocketServerRemove()), this);
    QObject::connect(remove_, &QPushButton::clicked, this, [action = std::move(onRemove)] { action(); });
    row->addWidget(remove_);
  }
}

}  // namespace orvane::aerospace
