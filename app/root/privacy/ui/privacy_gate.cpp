#include "root/privacy/ui/privacy_gate.h"

#include <QCoreApplication>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/widgets/dialogs/legal_documents.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "root/home_rebuild_signal.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/splash/splash_host.h"

namespace orvane::root {

PrivacyGate::PrivacyGate(std::function<QWidget*()> buildContent, QWidget* parent)
    : QWidget(parent), buildContent_(std::move(buildContent)) {
  setObjectName(QStringLiteral("privacyGate"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  splash_ = new SplashHost([this] { return buildBody(); }, this);
  layout->addWidget(splash_);
  // The answer is in the preference store already open: it is known at once.
  splash_->setReady(true);
  rebuildListener_ = homeRebuildSignal().addListener([this] { rebuildContent(); });
}

QWidget* PrivacyGate::buildBody() {
  auto* body = new QWidget;
  stack_ = new QStackedLayout(body);
  stack_->setContentsMargins(0, 0, 0, 0);
  setAccepted(readPrivacyAccepted());
  return body;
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
      .openPolicy = [this] { platform::runDetached(common::openPrivacyPolicy(this)); },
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
