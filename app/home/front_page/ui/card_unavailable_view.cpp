#include "home/front_page/ui/card_unavailable_view.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"

namespace orvane::home {
namespace {

// The notice's text is read once the view stands in the tree of its messages,
// and again when those change.
class CardUnavailableView : public QWidget {
 public:
  CardUnavailableView() {
    setObjectName(QStringLiteral("cardUnavailable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 48, 24, 48);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("cardUnavailableText"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label_);
    layout->addStretch(1);
  }

 protected:
  bool event(QEvent* event) override {
    if ((event->type() == QEvent::Show && label_->text().isEmpty()) || event->type() == QEvent::LanguageChange) {
      label_->setText(common::viewMessage(this, "front_page_card_unavailable"));
    }
    return QWidget::event(event);
  }

 private:
  QLabel* label_;
};

}  // namespace

QWidget* cardUnavailableView() { return new CardUnavailableView; }

}  // namespace orvane::home
