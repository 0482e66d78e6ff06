#pragma once

#include <QLabel>

#include "community/feedback/ui/feedback_form_config.h"

namespace orvane::community {

// A message text with its web links underlined in the accent colour; a
// click on one hands its address to the configuration's link opener.
class LinkifiedMessageText : public QLabel {
 public:
  LinkifiedMessageText(const QString& text, const FeedbackFormConfig& config, QWidget* parent = nullptr);
  // The addresses the links open, in order.
  const QStringList& linkAddresses() const { return addresses_; }

 private:
  QStringList addresses_;
};

}  // namespace orvane::community
