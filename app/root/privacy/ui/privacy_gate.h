#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

class QStackedLayout;

namespace orvane::root {

class PrivacyConsentScreen;
class SplashHost;

// The root view's home: the application content, shown once the user has
// accepted the privacy terms; until then the consent screen. The content is
// built only when it is first shown, and built anew whenever the home rebuild
// signal notifies. There is no way back to the consent screen for the run.
// The start-up splash lies over both until it has played.
class PrivacyGate : public QWidget {
  Q_OBJECT

 public:
  explicit PrivacyGate(std::function<QWidget*()> buildContent, QWidget* parent = nullptr);

  // None until the stored answer is read, then whether the terms are accepted.
  std::optional<bool> accepted() const { return accepted_; }
  // The consent screen while it shows, else nullptr.
  PrivacyConsentScreen* consentScreen() const { return consent_; }
  // The content once it is built, else nullptr.
  QWidget* content() const { return content_; }
  SplashHost* splashHost() const { return splash_; }

  // Stores the acceptance (a store that cannot keep it is logged, and the
  // content opens for this run all the same) and shows the content.
  void acceptPrivacy();

 private:
  void setAccepted(bool accepted);
  void rebuildContent();

  QWidget* buildBody();

  std::function<QWidget*()> buildContent_;
  SplashHost* splash_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  std::optional<bool> accepted_;
  PrivacyConsentScreen* consent_ = nullptr;
  QWidget* content_ = nullptr;
  platform::ListenerHandle rebuildListener_;
};

}  // namespace orvane::root
