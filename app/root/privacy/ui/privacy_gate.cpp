#include "root/privacy/ui/privacy_gate.h"

#include <QCoreApplication>
#include <QStackedLayout>

#include "platform/core/log.h"
#include "root/home_rebuild_signal.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/open_privacy_policy.h"
#include "root/privacy/ui/privacy_consent_screen.h"

namespace orvane::root {

PrivacyGate::PrivacyGate(std::function<QWidget*()> buildContent, QWidget* parent)
    : QWidget(parent), buildContent_(std::move(buildContent)), stack_(new QStackedLayout(this)) {
  setObjectName(QStringLiteral("privacyGate"));
  stack_->setContentsMargins(0, 0, 0, 0);
  // The answer is in the preference store already open; reading it is instant.
  setAccepted(readPrivacyAccepted());
  rebuildListener_ = homeRebuildSignal().addListener([this] { rebuildContent(); });
}

void PrivacyGate::rebuildContent() {
  // The consent screen has nothing that depends on the language's data.
  if (content_ == nullptr) return;
  QWidget* old = content_;
  content_ = buildContent_();
  stack_->addWidget(content_);
  stack_->setCurrentWidget(content_);
  stack_->removeWidget(old);
  old->deleteLater();
}

void PrivacyGate::setAccepted(bool accepted) {
  accepted_ = accepted;
  if (accepted) {
    if (content_ != nullptr) return;
    content_ = buildContent_();
    stack_->addWidget(content_);
    stack_->setCurrentWidget(content_);
    if (consent_ != nullptr) {
      consent_->deleteLater();
      consent_ = nullptr;
    }
    return;
  }
  if (consent_ != nullptr) return;
  consent_ = new PrivacyConsentScreen({
      .accept = [this] { acceptPrivacy(); },
      .openPolicy = [this] { openPrivacyPolicy(this); },
      .quit = [] { QCoreApplication::exit(0); },
  });
  stack_->addWidget(consent_);
  stack_->setCurrentWidget(consent_);
}

void PrivacyGate::acceptPrivacy() {
  if (!writePrivacyAccepted()) platform::logLine("Privacy accepted preference was not persisted.");
  setAccepted(true);
}

}  // namespace orvane::root
