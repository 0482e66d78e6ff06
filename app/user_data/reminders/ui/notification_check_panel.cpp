/*
 * Builds a collapsible card with a toggle, a check button, a summary line and an optional child
 * widget. Changes of state go through setExpanded, which keeps the stored flag, the toggle's text
 * and tooltip, and the visibility of the parts in step. The constructor calls it last, because it
 * uses the toggle and the summary.
 */
#include "user_data/reminders/ui/notification_check_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/settings/theme_platform.h"
#include "platform/ui/material_icons.h"

namespace orvane::user_data {

NotificationCheckPanel::NotificationCheckPanel(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
  setObjectName("notificationCheckPanel");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#notificationCheckPanel { border-radius: 14px; background: rgba(127,127,127,30); }");
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  toggle_ = new QToolButton;
  toggle_->setObjectName("notification-check-toggle");
  toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle_->setAutoRaise(true);
  connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
  header->addWidget(toggle_, 1);
  check_ = new QPushButton(platform::ui::materialIcon("checklist") + " " + common::viewMessage(this, "ndiag_check"));
  check_->setObjectName("notification-check");
  // Only the HarmonyOS host answers the diagnostics.
  check_->setEnabled(common::isHarmonyOs() && !checking_);
  header->addWidget(check_);
  column->addLayout(header);
  summary_ = new QLabel(common::viewMessage(this, "ndiag_unsupported"));
  summary_->setObjectName("notificationCheckSummary");
  summary_->setWordWrap(true);
  column->addWidget(summary_);
  if (child_ != nullptr) {
    // The panel becomes the parent and so deletes the child with itself; a null child is allowed
    // and leaves the card without one.
    child_->setParent(this);
    column->addWidget(child_);
  }
  // Besides collapsing the card, this gives the toggle its first text and tooltip.
  setExpanded(false);
}

NotificationCheckPanel::~NotificationCheckPanel() = default;

void NotificationCheckPanel::setExpanded(bool expanded) {
  expanded_ = expanded;
  toggle_->setText(common::viewMessage(this, "ndiag_title") + "  " +
                   platform::ui::materialIcon(expanded ? "expand_more" : "chevron_left"));
  toggle_->setToolTip(common::viewMessage(this, expanded ? "cred_collapse" : "cred_expand"));
  // The summary follows the flag on every platform, whereas the child also needs HarmonyOS.
  summary_->setVisible(expanded);
  // The diagnostics and the child belong to the platform that can check.
  if (child_ != nullptr) child_->setVisible(expanded && common::isHarmonyOs());
}

}  // namespace orvane::user_data
