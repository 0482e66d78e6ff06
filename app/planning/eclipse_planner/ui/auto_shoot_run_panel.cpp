/*
 * Shows the state of an Auto Shoot run with a start/stop button, a burst warning and a note with
 * an optional log button. The widgets are created once, and refresh() fills in their texts and
 * colours from the controller and the callbacks in inputs_. Controller notifications and language
 * changes both lead to refresh(), while the constructor itself sets no texts. A click on the
 * button is passed to the caller's startStop callback; the panel does not change the controller
 * itself.
 */
#include "planning/eclipse_planner/ui/auto_shoot_run_panel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "camera/report/camera_report_button_state.h"
#include "camera/report/send_log_button.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

AutoShootRunPanel::AutoShootRunPanel(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("autoShootRunPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 8);
  auto* line = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  button_ = new QPushButton(this);
  button_->setObjectName(QStringLiteral("autoShootStartStop"));
  connect(button_, &QPushButton::clicked, this, [this] {
    if (inputs_.startStop) inputs_.startStop();
  });
  line->addWidget(status_, 1);
  line->addWidget(button_);
  column->addLayout(line);
  warning_ = new QLabel(this);
  warning_->setWordWrap(true);
  column->addWidget(warning_);
  // Camera control is young: the note asks for a log, and the button sends one
  // where the app has somewhere to send it.
  divider_ = new QFrame(this);
  divider_->setObjectName(QStringLiteral("autoShootBetaDivider"));
  divider_->setFixedHeight(1);
  column->addWidget(divider_);
  betaNote_ = new QLabel(this);
  betaNote_->setObjectName(QStringLiteral("autoShootBetaNote"));
  betaNote_->setWordWrap(true);
  column->addWidget(betaNote_);
  // Decided once, at construction: without a sender reportButton_ stays null for the life of the
  // panel.
  if (camera::CameraReportButtonState::reportSenderAvailable()) {
    reportButton_ = new camera::SendLogButton(this);
    column->addWidget(reportButton_, 0, Qt::AlignLeft);
  }
  if (inputs_.controller) listener_ = inputs_.controller->addListener([this] { refresh(); });
}

// An unavailable schedule run outranks the controller's state. After that, capturing needs both an
// armed switch and a runner, so an armed switch that has no runner yet still reads as waiting.
QString AutoShootRunPanel::statusText() const {
  const AutoShootSwitch* c = inputs_.controller;
  if (!scheduleRunsAvailable()) return common::viewMessage(this, "auto_shoot_camera_unavailable");
  if (c && c->armed && c->runner()) return common::viewMessage(this, "auto_shoot_capturing");
  return common::viewMessage(this, "auto_shoot_waiting");
}

// Returns an empty string when the callback is missing or yields no warning; refresh() takes that
// as the sign to hide the label.
QString AutoShootRunPanel::warningText() const {
  const auto warning = inputs_.burstWarning ? inputs_.burstWarning() : std::nullopt;
  if (!warning) return {};
  // The burst length is rounded to a tenth before formatting: 12.34 s becomes 123.4, then 123,
  // then 12.3. The interval is passed on unrounded.
  return common::viewMessage(this, "auto_shoot_burst_warning",
                             {{"burst", common::formatNumberTrimmed(std::round(warning->longestBurstSeconds * 10) / 10)},
                              {"interval", common::formatNumberTrimmed(warning->intervalSeconds)}});
}

void AutoShootRunPanel::refresh() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  status_->setText(statusText());
  const QString warning = warningText();
  warning_->setText(warning);
  warning_->setVisible(!warning.isEmpty());
  warning_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.statusCaution.name()));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  betaNote_->setText(QString::fromStdString(texts.eclipseShootBetaNote()));
  betaNote_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  divider_->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name()));
  // Without a controller the button reads as a start button and is disabled below.
  const bool running = inputs_.controller && inputs_.controller->armed;
  button_->setText(common::viewMessage(this, running ? "text_stop" : "text_start"));
  button_->setEnabled(inputs_.controller != nullptr);
}

void AutoShootRunPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace orvane::planning
