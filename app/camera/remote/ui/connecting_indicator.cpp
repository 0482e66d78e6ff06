/*
 * Stacks a spinner and a caption between two equal stretches, which keeps the pair vertically
 * centred at whatever height the page has. The widget is built once, and setName may then be
 * called repeatedly to change or hide the caption.
 */
#include "camera/remote/ui/connecting_indicator.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

ConnectingIndicator::ConnectingIndicator(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
  setObjectName(QStringLiteral("connectingIndicator"));
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  label_->setObjectName(QStringLiteral("connectingIndicatorName"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  column->addWidget(label_);
  column->addStretch(1);
}

// Without a name the label is only hidden and keeps its old text. The messages are looked up on
// each call, so a caption already shown keeps its language until the next one.
void ConnectingIndicator::setName(std::optional<std::string> name) {
  label_->setVisible(name.has_value());
  if (name) {
    const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
    label_->setText(QString::fromStdString(texts.ridizuConnectingTo(*name)));
  }
}

}  // namespace orvane::camera
