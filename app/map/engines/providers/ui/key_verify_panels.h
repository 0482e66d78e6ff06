#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/core/credential_check_result.h"

class QPushButton;

namespace orvane::map {

class KeyEntryField;
class ProviderCredentialsStore;
class ServiceStatusLine;
struct ProviderSetupGuide;

// The text a verification panel shows for a result: its explanation, else
// the verdict's status text.
QString shownResultText(const QWidget* context, const CredentialCheckResult& result);

// Puts the error report of a failed verification on the clipboard and, while
// `context` is shown, says so.
void copyKeyErrorForAi(const QWidget* context, const ProviderSetupGuide& guide, const std::vector<std::string>& lines);

// The end of the Google guide: one pasted key is checked against the Google
// services (geocoding, elevation and time zone at once, then 3D tiles and
// Street View one after the other) and saved to every Google provider whose
// check passed, after the user agrees.
class GoogleKeyVerifyPanel : public QWidget {
 public:
  GoogleKeyVerifyPanel(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
  GoogleKeyVerifyPanel(const ProviderSetupGuide& guide, ProviderCredentialsStore& store, QWidget* parent = nullptr);
  ~GoogleKeyVerifyPanel() override;

  // The Verify action.
  QCoro::Task<> verifyGoogleKey();

  KeyEntryField* keyField() const { return keyField_; }
  QPushButton* verifyButton() const { return verify_; }
  QPushButton* copyErrorButton() const { return copyError_; }
  bool busy() const { return busy_; }
  const std::map<std::string, CredentialCheckResult>& results() const { return results_; }
  ServiceStatusLine* statusLine(std::string_view serviceId) const;
  // The report lines: one per target with a result, in table order.
  std::vector<std::string> errorLines() const;

 private:
  QCoro::Task<> checkTarget(std::string serviceId, std::string key);
  void refresh();

  const ProviderSetupGuide& guide_;
  ProviderCredentialsStore& store_;
  std::map<std::string, CredentialCheckResult> results_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  KeyEntryField* keyField_ = nullptr;
  QPushButton* verify_ = nullptr;
  QWidget* statusList_ = nullptr;
  std::map<std::string, ServiceStatusLine*, std::less<>> lines_;
  QPushButton* copyError_ = nullptr;
};

// The end of every other guide with a target provider: the pasted key is
// checked against that provider, saved there when it passes, and offered to
// the providers of its key family that have none.
class ProviderKeyVerifyPanel : public QWidget {
 public:
  ProviderKeyVerifyPanel(const ProviderSetupGuide& guide, std::string targetProviderId, QString keyFieldHint,
                         QWidget* parent = nullptr);
  ProviderKeyVerifyPanel(const ProviderSetupGuide& guide, std::string targetProviderId, QString keyFieldHint,
                         ProviderCredentialsStore& store, QWidget* parent = nullptr);
  ~ProviderKeyVerifyPanel() override;

  // The Verify action.
  QCoro::Task<> verifyProviderKey();

  KeyEntryField* keyField() const { return keyField_; }
  QPushButton* verifyButton() const { return verify_; }
  QPushButton* copyErrorButton() const { return copyError_; }
  bool busy() const { return busy_; }
  const std::optional<CredentialCheckResult>& result() const { return result_; }
  ServiceStatusLine* statusLine() const { return line_; }
  std::vector<std::string> errorLines() const;

 private:
  void refresh();

  const ProviderSetupGuide& guide_;
  std::string targetProviderId_;
  ProviderCredentialsStore& store_;
  std::optional<CredentialCheckResult> result_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  KeyEntryField* keyField_ = nullptr;
  QPushButton* verify_ = nullptr;
  ServiceStatusLine* line_ = nullptr;
  QPushButton* copyError_ = nullptr;
};

}  // namespace orvane::map
