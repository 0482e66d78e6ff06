/*
 * Builds a centred column of an icon, a message and a retry button, shown in place of a document
 * that failed to load. The constructor creates the widgets with empty texts, and refreshTexts()
 * fills them in, so it has to run before the view is readable.
 */
#include "map/legal/ui/legal_document_error_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "map/regions/ui/action_text_button.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

LegalDocumentErrorView::LegalDocumentErrorView(std::function<void()> retry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("legalDocumentError"));
  const auto& theme = platform::ui::Theme::of(parent ? parent : this);
  // The texts come with refreshTexts(): a page is built before it is placed.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(28, 0, 28, 0);
  column->setSpacing(0);
  // This stretch and the equal one at the end keep the content vertically centred.
  column->addStretch(1);
  auto* icon = new QLabel;
  icon->setPixmap(platform::ui::materialIconPixmap("error_outline", theme.colors().dimText, 32, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  column->addSpacing(14);
  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("legalDocumentErrorMessage"));
  message_->setFont(theme.font(1.15, 600));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  column->addSpacing(18);
  retry_ = new ActionTextButton(QString(), ActionTextButton::Kind::bordered, std::move(retry));
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

void LegalDocumentErrorView::refreshTexts() {
  message_->setText(common::viewMessage(this, "privacy_load_error"));
  retry_->setText(common::viewMessage(this, "action_refresh"));
  // The new label can need another width, so the layout is told to ask for the button's size
  // again.
  retry_->updateGeometry();
}

}  // namespace orvane::map
