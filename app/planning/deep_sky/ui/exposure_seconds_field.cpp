/*
 * Turns typed text into an exposure length and reports each change to its owner. Every edit runs
 * through parseExposureSeconds(), whose answer sets the invalid flag, shows or hides the error
 * line, and picks which of the two callbacks is called.
 */
#include "planning/deep_sky/ui/exposure_seconds_field.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// Every comma becomes a point, so "1,5" reads as 1.5, "1,000" as 1, and "1,000.5" turns into
// "1.000.5" and is refused. NaN would slip past both range comparisons, which are false for it;
// the isfinite test is what stops it.
std::optional<double> parseExposureSeconds(const QString& text) {
  QString entry = text.trimmed();
  entry.replace(',', '.');
  bool ok = false;
  const double seconds = entry.toDouble(&ok);
  if (!ok || !std::isfinite(seconds) || seconds < 0.001 || seconds > 86400) return std::nullopt;
  return seconds;
}

ExposureSecondsField::ExposureSecondsField(const QObject* messagesFrom, const QString& label,
                                           std::function<void(double)> onValid, std::function<void()> onRejected,
                                           std::optional<double> initialSeconds, QWidget* parent)
    : QWidget(parent), onValid_(std::move(onValid)), onRejected_(std::move(onRejected)) {
  setObjectName(QStringLiteral("exposureSecondsField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(new common::ThemedText(label, {.sizeFactor = 0.85, .color = [](const auto& c) {
                                                     return c.dimText;
                                                   }}));
  // The initial text goes in before textChanged is connected, so it calls neither callback and is
  // not checked: invalid() stays false until the first change.
  entry_ = new QLineEdit(initialSeconds ? QString::fromStdString(base::shortestDecimalText(*initialSeconds)) : QString(),
                         this);
  entry_->setObjectName(QStringLiteral("singleExposureSeconds"));
  entry_->setAccessibleName(label);
  entry_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(entry_);
  error_ = new common::ThemedText(common::viewMessage(messagesFrom, "night_exposure_invalid"),
                                  {.sizeFactor = 0.75, .color = [](const auto& c) { return c.statusBad; }});
  error_->setObjectName(QStringLiteral("exposureSecondsError"));
  error_->setVisible(false);
  column->addWidget(error_);
  connect(entry_, &QLineEdit::textChanged, this, &ExposureSecondsField::textChanged);
}

// The flag and the error line are updated before the callbacks run, so a callback that asks
// invalid() gets the new answer. Clearing the entry counts as a rejected text, and setting the
// text from code comes through here too.
void ExposureSecondsField::textChanged(const QString& text) {
  const std::optional<double> seconds = parseExposureSeconds(text);
  invalid_ = !seconds;
  error_->setVisible(invalid_);
  if (seconds) {
    if (onValid_) onValid_(*seconds);
  } else if (onRejected_) {
    onRejected_();
  }
}

}  // namespace orvane::planning
