#include "root/privacy/ui/privacy_consent_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"

namespace orvane::root {
namespace {

constexpr int kMarkSize = 72;
constexpr int kMaxColumnWidth = 560;

// The application's icon, the image asset "images/pro.png" at 72 x 72.
QPixmap applicationMark(double devicePixelRatio) {
  QPixmap pixmap = QPixmap(QStringLiteral(":/images/pro.png"))
                       .scaled(QSize(kMarkSize, kMarkSize) * devicePixelRatio, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QLabel* centredText(const QString& text, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

PrivacyConsentScreen::PrivacyConsentScreen(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("privacyConsentScreen"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

bool PrivacyConsentScreen::event(QEvent* event) {
  if (accept_ == nullptr && event->type() == QEvent::Show) build();
  if (accept_ != nullptr && event->type() == QEvent::LanguageChange) setTexts();
  return QWidget::event(event);
}

void PrivacyConsentScreen::setTexts() {
  name_->setText(common::viewMessage(this, "text_orvane_viviz"));
  title_->setText(common::viewMessage(this, "privacy_title"));
  // Line height 1.5 for the notice.
  body_->setText(QStringLiteral("<div style=\"line-height:150%\">%1</div>")
                     .arg(common::viewMessage(this, "privacy_body").toHtmlEscaped()));
  policy_->setText(common::viewMessage(this, "privacy_title"));
  accept_->setText(common::viewMessage(this, "privacy_accept"));
  cancel_->setText(common::viewMessage(this, "action_cancel"));
}

void PrivacyConsentScreen::build() {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPalette background = palette();
  background.setColor(QPalette::Window, colors.background);
  setPalette(background);

  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(28, 24, 28, 24);
  column->setSpacing(0);

  auto* mark = new QLabel;
  mark->setObjectName(QStringLiteral("privacyAppIcon"));
  mark->setFixedHeight(kMarkSize);
  mark->setPixmap(applicationMark(devicePixelRatioF()));
  mark->setAlignment(Qt::AlignCenter);

  QFont nameFont = theme.font(1.3);
  nameFont.setBold(true);
  QFont titleFont = theme.font(1.0);
  titleFont.setWeight(QFont::DemiBold);

  auto* body = centredText({}, theme.font(1.0), colors.text);
  body->setTextFormat(Qt::RichText);

  auto* policy = new QPushButton;
  policy->setObjectName(QStringLiteral("privacyPolicyLink"));
  policy->setFlat(true);
  policy->setCursor(Qt::PointingHandCursor);
  QFont linkFont = theme.font(0.95);
  linkFont.setUnderline(true);
  policy->setFont(linkFont);
  policy->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                            .arg(colors.accent.name()));

  auto* accept = new QPushButton;
  accept->setObjectName(QStringLiteral("privacyAccept"));
  QFont acceptFont = theme.font(1.0);
  acceptFont.setBold(true);
  accept->setFont(acceptFont);
  accept->setMinimumHeight(48);
  accept->setCursor(Qt::PointingHandCursor);
  accept->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; }")
                            .arg(colors.accent.name(), colors.accentInk.name()));

  auto* cancel = new QPushButton;
  cancel->setObjectName(QStringLiteral("privacyCancel"));
  cancel->setFont(theme.font(1.0));
  cancel->setMinimumHeight(48);
  cancel->setCursor(Qt::PointingHandCursor);
  cancel->setStyleSheet(
      QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 12px; }")
          .arg(colors.text.name(), colors.border.name()));

  // Free height goes above the mark and above the buttons, so the texts sit
  // in the middle and the buttons at the bottom.
  column->addStretch(1);
  column->addWidget(mark);
  column->addSpacing(16);
  auto* name = centredText({}, nameFont, colors.text);
  column->addWidget(name);
  column->addSpacing(8);
  auto* title = centredText({}, titleFont, colors.dimText);
  column->addWidget(title);
  column->addSpacing(16);
  column->addWidget(body);
  column->addSpacing(8);
  column->addWidget(policy, 0, Qt::AlignHCenter);
  column->addStretch(1);
  column->addSpacing(24);
  column->addWidget(accept);
  column->addSpacing(12);
  column->addWidget(cancel);

  // On a wide window the column keeps a readable width, centred.
  content->setMaximumWidth(kMaxColumnWidth);
  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(content);
  centred->setAutoFillBackground(false);

  auto* scroll = new QScrollArea;
  scroll->setWidget(centred);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  layout()->addWidget(scroll);

  connect(accept, &QPushButton::clicked, this, [this] { actions_.accept(); });
  connect(policy, &QPushButton::clicked, this, [this] { actions_.openPolicy(); });
  connect(cancel, &QPushButton::clicked, this, [this] { actions_.quit(); });
  accept_ = accept;
  policy_ = policy;
  cancel_ = cancel;
  name_ = name;
  title_ = title;
  body_ = body;
  setTexts();
}

}  // namespace orvane::root
