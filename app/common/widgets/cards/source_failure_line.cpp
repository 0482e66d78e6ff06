#include "common/widgets/cards/source_failure_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr int kIconSize = 13;
constexpr int kIconGap = 5;

}  // namespace

QString fetchOutcomeText(const QObject* context, FetchOutcome outcome) {
  return viewMessage(context, fetchOutcomeMessageKey(outcome));
}

QString sourceFailureText(const QObject* context, const SourceFailure& failure, const base::DateTime& now) {
  const MessageArguments arguments{{"source", failure.source.toStdString()}, {"reason", failure.reason.toStdString()}};
  if (!failure.keptAnswerAt) return viewMessage(context, "source_load_failed", arguments);
  // As the saved-data badge: a fresh answer still says one minute.
  const base::Duration age = std::max(now.difference(*failure.keptAnswerAt), base::Duration::minutes(1),
                                      [](auto a, auto b) { return a.inMicroseconds() < b.inMicroseconds(); });
  MessageArguments kept = arguments;
  kept["age"] = formatCompactDuration(age, appLocalizationsOf(context)->localeName());
  return viewMessage(context, "source_load_failed_kept", kept);
}

SourceFailureLine::SourceFailureLine(const SourceFailure& failure, QWidget* parent, const base::DateTime& now)
    : QWidget(parent) {
  setObjectName("sourceFailureLine");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kIconSize + kIconGap, 0, 0, 0);
  row->setSpacing(0);
  text_ = new QLabel(sourceFailureText(parent, failure, now), this);
  text_->setObjectName("sourceFailureText");
  text_->setWordWrap(true);
  text_->setFont(Theme::of(this).font(0.72, 500));
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, Theme::of(this).colors().statusBad);
  text_->setPalette(palette);
  row->addWidget(text_, 1);
  Theme::repaintOnChange(this);
}

QString SourceFailureLine::text() const { return text_->text(); }

void SourceFailureLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  platform::ui::paintMaterialIcon(painter, QRectF(0, 1, kIconSize, kIconSize), "error_outline",
                                  Theme::of(this).colors().statusBad, kIconSize);
}

}  // namespace orvane::common::widgets
