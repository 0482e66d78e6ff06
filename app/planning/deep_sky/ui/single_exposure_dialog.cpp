/*
 * Asks for one exposure length in seconds and hands it back through the route that shows the
 * dialog. The field's callbacks keep the held value and the OK button in step, and answering
 * removes the route with a number or a null JSON value. The awaiting coroutine turns that result
 * back into an optional, and a wrapper stores a present value in the settings.
 */
#include "planning/deep_sky/ui/single_exposure_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "planning/deep_sky/ui/exposure_seconds_field.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

SingleExposureDialog::SingleExposureDialog(const QWidget* messagesFrom, double currentSeconds, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("singleExposureDialog"));
  setMinimumWidth(320);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(16);
  auto* heading = new QLabel(common::viewMessage(messagesFrom, "night_exposure_single_seconds"), this);
  heading->setFont(platform::ui::Theme::of(messagesFrom).font(1.2, 700));
  column->addWidget(heading);
  value_ = currentSeconds;
  // ok_ is still null at this point and both callbacks dereference it, so they may run only once
  // the buttons below exist.
  field_ = new ExposureSecondsField(
      messagesFrom, common::viewMessage(messagesFrom, "night_exposure_single_seconds"),
      [this](double seconds) {
        value_ = seconds;
        ok_->setEnabled(true);
      },
      [this] {
        value_.reset();
        ok_->setEnabled(false);
      },
      currentSeconds, this);
  column->addWidget(field_);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  cancel_ = new QPushButton(common::viewMessage(messagesFrom, "action_cancel"), this);
  ok_ = new QPushButton(common::viewMessage(messagesFrom, "action_ok"), this);
  for (QPushButton* button : {cancel_, ok_}) {
    // Inside a QDialog, Return would click an auto-default button. With this off, Return acts
    // through the field's signal alone, which checks value_ first.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  column->addLayout(row);
  connect(field_->entry(), &QLineEdit::returnPressed, this, [this] {
    if (value_) answer(value_);
  });
  connect(ok_, &QPushButton::clicked, this, [this] { answer(value_); });
  connect(cancel_, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
}

QLineEdit* SingleExposureDialog::field() const { return field_->entry(); }

void SingleExposureDialog::answer(std::optional<double> seconds) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  // Without an active route the answer is dropped, so a repeated click after the route has gone
  // inactive cannot remove it twice.
  if (route == nullptr || !route->isActive()) return;
  // 45 seconds travels as the JSON number 45.0, a cancel as JSON null.
  route->navigator()->removeRoute(*route, seconds ? nlohmann::json(*seconds) : nlohmann::json());
}

QCoro::Task<std::optional<double>> singleExposureDialog(const QWidget* context, double currentSeconds) {
  QCoro::Task<nlohmann::json> shown = common::widgets::showAdaptiveDialog(
      [context, currentSeconds] { return new SingleExposureDialog(context, currentSeconds); }, context);
  const nlohmann::json result = co_await std::move(shown);
  // Any result that is not a number counts as no answer, including the null from Cancel.
  if (!result.is_number()) co_return std::nullopt;
  co_return result.get<double>();
}

QCoro::Task<> openSingleExposureDialog(const QWidget* context, NightExposureSettings& settings) {
  QCoro::Task<std::optional<double>> asked = singleExposureDialog(context, settings.singleExposureSeconds());
  const std::optional<double> seconds = co_await std::move(asked);
  if (seconds) settings.setSingleExposureSeconds(*seconds);
}

}  // namespace orvane::planning
