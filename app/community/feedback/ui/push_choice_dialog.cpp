/*
 * Lays out a two-button alert whose answer becomes the result of the route it stands on. The text
 * box is sized to its content up to a limit, and either button removes the route with its own
 * result. paintEvent draws the rounded card behind the children, which is why the text box and the
 * buttons have transparent backgrounds.
 */
#include "community/feedback/ui/push_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::community {

using platform::ui::Theme;

PushChoiceDialog::PushChoiceDialog(const QString& title, const QString& body, const QString& cancel,
                                   const QString& confirm, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pushChoiceDialog"));
  const auto& colors = Theme::of(this).colors();
  setMinimumWidth(340);
  setMaximumWidth(440);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  QLabel* titleLabel = common::themedLabel(title, this, 1.2, 700);
  titleLabel->setObjectName(QStringLiteral("push-dialog-title"));
  titleLabel->setWordWrap(true);
  column->addWidget(titleLabel);
  // Long texts (a maker's step-by-step settings) scroll inside the dialog.
  body_ = new QTextBrowser(this);
  body_->setObjectName(QStringLiteral("push-dialog-body"));
  // Set as plain text, so markup characters in the body appear as they are.
  body_->setPlainText(body);
  body_->setFrameShape(QFrame::NoFrame);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Must come before the height is measured, since the measurement uses this font.
  body_->setFont(Theme::of(this).font(1.0, 400));
  body_->setStyleSheet(QStringLiteral("QTextBrowser{background:transparent;color:%1;}").arg(colors.dimText.name(QColor::HexArgb)));
  body_->viewport()->setAutoFillBackground(false);
  body_->document()->setDocumentMargin(0);
  // Tall enough for the text at the narrowest dialog; longer texts scroll.
  const QRect needed = QFontMetrics(body_->font()).boundingRect(QRect(0, 0, minimumWidth() - 56, 100000),
                                                                 Qt::TextWordWrap, body);
  // A text 120 high gets a box of 128; one of 400 is held to 360 and scrolls.
  body_->setFixedHeight(std::min(360, needed.height() + 8));
  column->addWidget(body_, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  // Takes the colours by reference, which is fine as long as it is called only inside this
  // constructor.
  const auto textButton = [this, &colors](const QString& label, const char* id) {
    auto* button = new QPushButton(label, this);
    button->setObjectName(QString::fromLatin1(id));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::of(this).font(1.0, 600));
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:10px;padding:8px 12px;}")
            .arg(colors.accent.name(QColor::HexArgb)));
    return button;
  };
  QPushButton* cancelButton = textButton(cancel, "push-dialog-cancel");
  QPushButton* confirmButton = textButton(confirm, "push-dialog-confirm");
  cancel_ = cancelButton;
  confirm_ = confirmButton;
  // Acts only on an active route: without one, or once it has ceased to be active, a click does
  // nothing. removeRoute names this very route, whereas a pop would take whichever is on top.
  const auto close = [this](bool result) {
    platform::ui::Route* route = platform::ui::Route::of(this);
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, result);
  };
  connect(cancelButton, &QPushButton::clicked, this, [close] { close(false); });
  connect(confirmButton, &QPushButton::clicked, this, [close] { close(true); });
  buttons->addWidget(cancelButton);
  buttons->addWidget(confirmButton);
  column->addLayout(buttons);
}

QString PushChoiceDialog::bodyText() const { return body_->toPlainText(); }

void PushChoiceDialog::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace orvane::community
