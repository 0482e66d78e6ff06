#include "planning/deep_sky/ui/single_exposure_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

std::optional<double> parseExposureSeconds(const QString& text) {
  QString entry = text.trimmed();
  entry.replace(',', '.');
  bool ok = false;
  const double seconds = entry.toDouble(&ok);
  if (!ok || !std::isfinite(seconds) || seconds < 0.001 || seconds > 86400) return std::nullopt;
  return seconds;
}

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
  field_ = new QLineEdit(QString::fromStdString(base::shortestDecimalText(currentSeconds)), this);
  field_->setObjectName(QStringLiteral("singleExposureSeconds"));
  field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(field_);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  cancel_ = new QPushButton(common::viewMessage(messagesFrom, "action_cancel"), this);
  ok_ = new QPushButton(common::viewMessage(messagesFrom, "action_ok"), this);
  for (QPushButton* button : {cancel_, ok_}) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  column->addLayout(row);
  ok_->setEnabled(parseExposureSeconds(field_->text()).has_value());
  connect(field_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ok_->setEnabled(parseExposureSeconds(text).has_value()); });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (const auto seconds = parseExposureSeconds(field_->text())) answer(seconds);
  });
  connect(ok_, &QPushButton::clicked, this, [this] { answer(parseExposureSeconds(field_->text())); });
  connect(cancel_, &QPushButton::clicked, this, [this] { answer(std::nullopt); });
}

void SingleExposureDialog::answer(std::optional<double> seconds) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route == nullptr || !route->isActive()) return;
  route->navigator()->removeRoute(*route, seconds ? nlohmann::json(*seconds) : nlohmann::json());
}

QCoro::Task<std::optional<double>> showSingleExposureDialog(const QWidget* context, double currentSeconds) {
  QCoro::Task<nlohmann::json> shown = common::widgets::showAdaptiveDialog(
      [context, currentSeconds] { return new SingleExposureDialog(context, currentSeconds); }, context);
  const nlohmann::json result = co_await std::move(shown);
  if (!result.is_number()) co_return std::nullopt;
  co_return result.get<double>();
}

QCoro::Task<> editSingleExposure(const QWidget* context, NightExposureSettings& settings) {
  QCoro::Task<std::optional<double>> asked = showSingleExposureDialog(context, settings.exposureSeconds());
  const std::optional<double> seconds = co_await std::move(asked);
  if (seconds) settings.setExposureSeconds(*seconds);
}

}  // namespace orvane::planning
