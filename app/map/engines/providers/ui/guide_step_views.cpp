/*
 * Builds the widgets that show one step of a provider setup guide. GuideStepRow reads the step's
 * localised texts once, in its constructor, and lays out an optional StepNumberBadge beside a
 * column with the title, the body and an optional GuideLinkRow. The badge asks the theme again
 * whenever it is painted or measured, while the two rows take fonts and colours at construction.
 * Child widgets belong to their row through Qt parenting, so the pointers behind the accessors
 * live no longer than the row.
 */
#include "map/engines/providers/ui/guide_step_views.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// The size hint and the painted font both use this scale, so the circle and its digits grow
// together.
constexpr double kNumberScale = 1.3;
constexpr double kBadgeScale = 1.9;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

StepNumberBadge::StepNumberBadge(int number, QWidget* parent) : QWidget(parent), number_(number) {
  setObjectName("stepNumberBadge");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A theme change can alter the text size as well as the colours, so the layout is told to ask
  // for sizeHint() again before the repaint.
  Theme::repaintOnChange(this, [this] { updateGeometry(); update(); });
}

QSize StepNumberBadge::sizeHint() const {
  // A text size of 18.2 gives 18.2 * 1.9 = 34.58, rounded to a square of 35 by 35.
  const int side = qRound(Theme::of(this).textSize(kNumberScale) * kBadgeScale);
  return {side, side};
}

void StepNumberBadge::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.colors().accent);
  // The circle takes the shorter side and is centred, so it stays round in a widget that is not
  // square: 40 by 34 gives a diameter of 34 starting at x = 3.
  const int side = std::min(width(), height());
  const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  painter.drawEllipse(circle);
  painter.setPen(theme.colors().accentInk);
  painter.setFont(theme.font(kNumberScale, 800));
  painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
}

GuideLinkRow::GuideLinkRow(QString label, QString address, QWidget* parent)
    : QWidget(parent), address_(std::move(address)) {
  setObjectName("guideLinkRow");
  const Theme& theme = Theme::of(parent != nullptr ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  open_ = new QPushButton(platform::ui::materialQIcon("open_in_new", theme.colors().accent, 14), label, this);
  open_->setObjectName("openLink");
  open_->setFlat(true);
  open_->setCursor(Qt::PointingHandCursor);
  open_->setFont(theme.font(1.0, 600));
  open_->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;border:none;padding:4px 14px 4px 0;text-align:left}")
          .arg(theme.colors().accent.name()));
  copy_ = new QToolButton(this);
  copy_->setObjectName("copyLink");
  copy_->setAutoRaise(true);
  copy_->setIcon(platform::ui::materialQIcon("content_copy", theme.colors().accent, 18));
  copy_->setIconSize(QSize(18, 18));
  copy_->setCursor(Qt::PointingHandCursor);
  copy_->setToolTip(common::viewMessage(parent != nullptr ? parent : this, "cred_guide_copy_link"));
  row->addWidget(open_, 0, Qt::AlignVCenter);
  row->addWidget(copy_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  QObject::connect(open_, &QPushButton::clicked, this,
                   [this] { platform::services::openExternalUrl(address_.toStdString(), "_blank"); });
  QObject::connect(copy_, &QToolButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(address_);
    // The message only while the row is still shown.
    if (isVisible()) common::showSnackMessage(this, common::viewMessage(this, "cred_guide_link_copied"));
  });
}

GuideStepRow::GuideStepRow(std::optional<int> number, const GuideStep& step, QWidget* parent) : QWidget(parent) {
  setObjectName("guideStepRow");
  const Theme& theme = Theme::of(parent != nullptr ? parent : this);
  const common::AppLocalizations& messages = *common::appMessagesOf(parent != nullptr ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(0);
  // An unnumbered step leaves badge_ null and gets no spacing either, so its texts start at the
  // left edge.
  if (number) {
    badge_ = new StepNumberBadge(*number, this);
    row->addWidget(badge_, 0, Qt::AlignTop);
    row->addSpacing(14);
  }
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new QLabel(q(step.title(messages)), this);
  title->setObjectName("stepTitle");
  title->setWordWrap(true);
  title->setFont(theme.font(1.0, 700));
  title->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().text.name()));
  column->addWidget(title);
  column->addSpacing(2);
  auto* body = new QLabel(this);
  body->setObjectName("stepBody");
  body->setWordWrap(true);
  body->setFont(theme.font(1.0));
  // Rich text is needed for the line height, so the message is escaped first and gets its break
  // tags afterwards; in the other order the tags would show as text. Colour and message go into a
  // single arg() call, which keeps a "%1" inside the message from being replaced.
  body->setTextFormat(Qt::RichText);
  // Line height 1.45, and the body's own line breaks kept.
  body->setText(QStringLiteral("<div style=\"line-height:145%;color:%1\">%2</div>")
                    .arg(theme.colors().dimText.name(), q(step.body(messages)).toHtmlEscaped().replace('\n', "<br>")));
  column->addWidget(body);
  if (step.linkUrl) {
    // A missing label and one whose message is empty both end in the address being shown as the
    // button text.
    const std::string label = step.linkLabel ? step.linkLabel->operator()(messages) : std::string();
    link_ = new GuideLinkRow(label.empty() ? q(*step.linkUrl) : q(label), q(*step.linkUrl), this);
    column->addWidget(link_);
  }
  row->addLayout(column, 1);
}

}  // namespace orvane::map
