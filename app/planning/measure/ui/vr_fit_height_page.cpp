#include "planning/measure/ui/vr_fit_height_page.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"

namespace orvane::planning {

VrFitHeightPage::VrFitHeightPage() {
  setObjectName(QStringLiteral("vrFitHeightPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 48, 24, 48);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("vrFitHeightUnavailable"));
  notice_->setWordWrap(true);
  notice_->setAlignment(Qt::AlignCenter);
  layout->addWidget(notice_);
  layout->addStretch(1);
}

bool VrFitHeightPage::event(QEvent* event) {
  // The text is read once the page stands in the tree of its messages, and
  // again when those change.
  if ((event->type() == QEvent::Show && notice_->text().isEmpty()) || event->type() == QEvent::LanguageChange) {
    notice_->setText(common::viewMessage(this, "front_page_card_unavailable"));
  }
  return QWidget::event(event);
}

std::string vrFitHeightTitle(const common::AppLocalizations& messages) { return messages.message("title_vr_fit_height"); }

QWidget* buildVrFitHeightPage() { return new VrFitHeightPage(); }

}  // namespace orvane::planning
