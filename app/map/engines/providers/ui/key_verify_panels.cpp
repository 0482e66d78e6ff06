/*
 * Lets the user paste a key at the end of a setup guide, checks it and stores it where it works.
 * Both panels follow the same path: the Verify button starts a detached coroutine, which tidies
 * and prechecks the text, sets busy_, awaits the checks, records results and then saves. refresh()
 * derives the look of the buttons and status lines from busy_ and the results, so it has to follow
 * a change to either. The panel can be destroyed during an await, so the coroutines watch alive_
 * through a weak pointer before they touch members again.
 */
#include "map/engines/providers/ui/key_verify_panels.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/guide_key_verification.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_display_name.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/key_reuse_prompt.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// A chip-shaped button: accent while it can be used, muted while not.
QPushButton* chipButton(const char* name, std::string_view icon, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(16, 16));
  button->setFont(Theme::of(parent).font(0.85, 600));
  // The icon name travels with the button because styleChip has to draw the icon again in a new
  // ink colour whenever the state changes.
  button->setProperty("chipIcon", QString::fromUtf8(icon.data(), static_cast<int>(icon.size())));
  return button;
}

void styleChip(QPushButton* button, bool emphasised) {
  const auto& colors = Theme::of(button).colors();
  // Three looks result: accent when emphasised and enabled, normal text on the plain fill when
  // enabled without emphasis, and dim text on that fill when disabled. The enabled state is read
  // here, so setEnabled() has to come before this call.
  const bool on = emphasised && button->isEnabled();
  const QColor fill = on ? colors.accent : colors.surfaceAlt;
  const QColor ink = on ? colors.accentInk : (button->isEnabled() ? colors.text : colors.dimText);
  button->setIcon(platform::ui::materialQIcon(button->property("chipIcon").toString().toStdString(), ink, 16));
  button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;padding:8px 14px}")
                            .arg(fill.name(), ink.name()));
}

// Whether a panel's row of buttons offers the error report: for staff,
// after a finished verification with a failed result.
bool offersErrorCopy(bool busy, bool anyFailed) { return !busy && anyFailed && common::backend::isStaffUser(); }

KeyReuseConfirm confirmFrom(const QWidget* panel) {
  // The callback keeps a bare pointer to the panel as the dialog's context, so it may be called
  // only while the panel exists.
  return [panel](std::string family, std::vector<std::string> names) {
    return confirmKeyReuse(panel, std::move(family), std::move(names));
  };
}

}  // namespace

QString shownResultText(const QWidget* context, const CredentialCheckResult& result) {
  return result.explanation ? q(*result.explanation) : keyCheckStatusText(context, result.reachability);
}

void copyKeyErrorForAi(const QWidget* context, const ProviderSetupGuide& guide, const std::vector<std::string>& lines) {
  QGuiApplication::clipboard()->setText(q(keyErrorReport(*common::appMessagesOf(context), guide, lines)));
  if (context->isVisible()) common::showSnackMessage(context, text(context, "cred_guide_ai_error_copied"));
}

GoogleKeyVerifyPanel::GoogleKeyVerifyPanel(const ProviderSetupGuide& guide, QWidget* parent)
    : GoogleKeyVerifyPanel(guide, ProviderCredentialsStore::instance(), parent) {}

// The guide and the store are held by reference and must outlive the panel; the store must also
// outlive a verification still running when the panel goes.
GoogleKeyVerifyPanel::GoogleKeyVerifyPanel(const ProviderSetupGuide& guide, ProviderCredentialsStore& store,
                                           QWidget* parent)
    : QWidget(parent), guide_(guide), store_(store) {
  setObjectName("googleKeyVerifyPanel");
  keyField_ = new KeyEntryField(std::nullopt, this);
  verify_ = chipButton("verifyKey", "verified", this);
  statusList_ = new QWidget(this);
  auto* lines = new QVBoxLayout(statusList_);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  // The status lines are laid out in the order of the target table; lines_ is sorted by service id
  // and serves for lookup.
  for (const GoogleKeyCheckTarget& target : googleKeyCheckTargets()) {
    auto* line = new ServiceStatusLine(q(providerDisplayName(this, target.serviceId)), statusList_);
    lines_.emplace(std::string(target.serviceId), line);
    lines->addWidget(line);
  }
  copyError_ = chipButton("copyErrorForAi", "content_copy", this);
  copyError_->setText(text(this, "cred_guide_ai_error_copy"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new KeyVerifyLayout(keyField_, verify_, statusList_, copyError_, this));
  QObject::connect(verify_, &QPushButton::clicked, this, [this] { platform::runDetached(verifyGoogleKey()); });
  QObject::connect(copyError_, &QPushButton::clicked, this, [this] { copyKeyErrorForAi(this, guide_, errorLines()); });
  // The Verify button has no text until this first refresh, which also hides the still empty
  // status list and the error button.
  refresh();
}

GoogleKeyVerifyPanel::~GoogleKeyVerifyPanel() { *alive_ = false; }

ServiceStatusLine* GoogleKeyVerifyPanel::statusLine(std::string_view serviceId) const {
  const auto it = lines_.find(serviceId);
  return it == lines_.end() ? nullptr : it->second;
}

std::vector<std::string> GoogleKeyVerifyPanel::errorLines() const {
  std::vector<std::string> report;
  // Walking the table rather than results_ gives the report the order seen on screen, since the
  // map is sorted by id. Passed checks are reported too, not just the failed ones.
  for (const GoogleKeyCheckTarget& target : googleKeyCheckTargets()) {
    const auto it = results_.find(std::string(target.serviceId));
    if (it == results_.end()) continue;
    report.push_back(keyErrorLine(providerDisplayName(this, target.serviceId), shownResultText(this, it->second).toStdString()));
  }
  return report;
}

void GoogleKeyVerifyPanel::refresh() {
  // Disabling the button while busy is what keeps a second click from starting another run.
  verify_->setEnabled(!busy_);
  verify_->setText(text(this, busy_ ? "cred_guide_verifying" : "cred_guide_verify_button"));
  styleChip(verify_, true);
  statusList_->setVisible(!results_.empty() || busy_);
  bool anyFailed = false;
  for (const auto& [id, line] : lines_) {
    const auto it = results_.find(id);
    // A line without a result gets nullopt together with the busy flag, so during a run it can
    // tell a pending check from one that was never started.
    line->setFields(it == results_.end() ? std::nullopt : std::optional(it->second), busy_);
    if (it != results_.end() && !checkPassed(it->second)) anyFailed = true;
  }
  copyError_->setVisible(offersErrorCopy(busy_, anyFailed));
  styleChip(copyError_, false);
}

QCoro::Task<> GoogleKeyVerifyPanel::checkTarget(std::string serviceId, std::string key) {
  // alive_ is the only lasting owner of its flag, so lock() returns null once the panel and its
  // members are destroyed. The id and key are taken by value because the coroutine still needs
  // them after its caller has moved on.
  std::weak_ptr<bool> alive = alive_;
  const CredentialCheckResult result = co_await checkProviderCredential(this, serviceId, std::move(key));
  if (!alive.lock()) co_return;
  results_[serviceId] = result;
  // Refreshing here shows each result as it arrives instead of waiting for the slowest check.
  refresh();
}

QCoro::Task<> GoogleKeyVerifyPanel::verifyGoogleKey() {
  // The tidied text is what gets checked and saved; an empty or implausible key ends here with a
  // message, before busy_ is set and with earlier results still shown.
  const std::string key = normaliseCredentialInput(trimCredentialText(keyField_->text().toStdString()));
  if (key.empty()) {
    common::showSnackMessage(this, text(this, "cred_enter_key_first"));
    co_return;
  }
  if (!isPlausibleWebKey(key)) {
    common::showSnackMessage(this, text(this, "cred_check_bad_google_key", {{"name", std::string("Google")}}));
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  ProviderCredentialsStore& store = store_;
  busy_ = true;
  // Old results go before the refresh, so that verdicts on a previous key are not shown beside the
  // new one and cannot count when the key is applied.
  results_.clear();
  refresh();
  // A QCoro task starts running when it is created, so this loop sets off the non-serial checks
  // side by side. The loop after it just waits for them: checks of 1, 2 and 3 seconds take about 3
  // seconds, not 6.
  std::vector<QCoro::Task<>> together;
  for (const GoogleKeyCheckTarget& target : googleKeyCheckTargets()) {
    if (!target.serial) together.push_back(checkTarget(std::string(target.serviceId), key));
  }
  for (QCoro::Task<>& check : together) co_await std::move(check);
  // Serial targets are created and awaited one by one, so the next starts after the previous has
  // finished. The panel is tested before each of them because checkTarget is a member and would
  // run on a destroyed object.
  for (const GoogleKeyCheckTarget& target : googleKeyCheckTargets()) {
    if (!target.serial) continue;
    if (!alive.lock()) co_return;
    co_await checkTarget(std::string(target.serviceId), key);
  }
  // A panel removed during the checks saves nothing.
  if (!alive.lock()) co_return;
  // Busy ends before the key is applied, so the panel already shows its final verdicts, and the
  // error button where it is due, while the user is asked for consent.
  busy_ = false;
  refresh();
  QCoro::Task<std::size_t> applying = applyVerifiedGoogleKey(store, results_, key, confirmFrom(this));
  const std::size_t saved = co_await std::move(applying);
  // Saving may have outlasted the panel, and a count of 0 brings no message.
  if (alive.lock() && saved > 0) {
    common::showSnackMessage(this, text(this, "cred_guide_verify_applied", {{"count", static_cast<std::int64_t>(saved)}}));
  }
}

ProviderKeyVerifyPanel::ProviderKeyVerifyPanel(const ProviderSetupGuide& guide, std::string targetProviderId,
                                               QString keyFieldHint, QWidget* parent)
    : ProviderKeyVerifyPanel(guide, std::move(targetProviderId), std::move(keyFieldHint),
                             ProviderCredentialsStore::instance(), parent) {}

ProviderKeyVerifyPanel::ProviderKeyVerifyPanel(const ProviderSetupGuide& guide, std::string targetProviderId,
                                               QString keyFieldHint, ProviderCredentialsStore& store, QWidget* parent)
    : QWidget(parent), guide_(guide), targetProviderId_(std::move(targetProviderId)), store_(store) {
  setObjectName("providerKeyVerifyPanel");
  keyField_ = new KeyEntryField(keyFieldHint, this);
  verify_ = chipButton("verifyKey", "verified", this);
  // The member is read here because the parameter was moved from in the initialiser list.
  line_ = new ServiceStatusLine(q(providerDisplayName(this, targetProviderId_)), this);
  copyError_ = chipButton("copyErrorForAi", "content_copy", this);
  copyError_->setText(text(this, "cred_guide_ai_error_copy"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new KeyVerifyLayout(keyField_, verify_, line_, copyError_, this));
  QObject::connect(verify_, &QPushButton::clicked, this, [this] { platform::runDetached(verifyProviderKey()); });
  QObject::connect(copyError_, &QPushButton::clicked, this, [this] { copyKeyErrorForAi(this, guide_, errorLines()); });
  refresh();
}

ProviderKeyVerifyPanel::~ProviderKeyVerifyPanel() { *alive_ = false; }

std::vector<std::string> ProviderKeyVerifyPanel::errorLines() const {
  if (!result_) return {};
  return {keyErrorLine(providerDisplayName(this, targetProviderId_), shownResultText(this, *result_).toStdString())};
}

void ProviderKeyVerifyPanel::refresh() {
  verify_->setEnabled(!busy_);
  verify_->setText(text(this, busy_ ? "cred_guide_verifying" : "cred_guide_verify_button"));
  styleChip(verify_, true);
  line_->setVisible(result_.has_value() || busy_);
  line_->setFields(result_, busy_);
  // A missing result counts as not failed, so the error button stays hidden until a check has
  // ended badly.
  copyError_->setVisible(offersErrorCopy(busy_, result_ && !checkPassed(*result_)));
  styleChip(copyError_, false);
}

QCoro::Task<> ProviderKeyVerifyPanel::verifyProviderKey() {
  const std::string name = providerDisplayName(this, targetProviderId_);
  const std::string key = normaliseCredentialInput(trimCredentialText(keyField_->text().toStdString()));
  if (key.empty()) {
    common::showSnackMessage(this, text(this, "cred_enter_key_first"));
    co_return;
  }
  if (!isPlausibleWebKey(key)) {
    common::showSnackMessage(this, text(this, "cred_check_rejected", {{"name", name}}));
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The store reference and the target id are copied into the coroutine because saving goes on
  // without the panel, whose members may be gone by then.
  ProviderCredentialsStore& store = store_;
  const std::string target = targetProviderId_;
  busy_ = true;
  result_.reset();
  refresh();
  const CredentialCheckResult checked = co_await checkProviderCredential(this, target, key);
  if (!alive.lock()) co_return;
  busy_ = false;
  result_ = checked;
  refresh();
  // A failed check stops here with its result on display; nothing is stored and no other provider
  // is offered the key.
  if (!checkPassed(checked)) co_return;
  co_await store.setProviderCredential(target, key);
  // The verdict is recorded before the panel is tested again, so a key that was saved gets its
  // verdict even if the panel closed during the save.
  applyCheckVerdict(store, target, checked.reachability);
  if (!alive.lock()) co_return;
  common::showSnackMessage(this, text(this, "cred_key_applied", {{"name", name}}));
  // The offer to the key family comes after the target's own key is stored, so declining it leaves
  // that key in place. With 0 providers added, the earlier message remains the last one.
  QCoro::Task<std::size_t> offering = offerKeyToKeyFamily(store, target, key, confirmFrom(this));
  const std::size_t added = co_await std::move(offering);
  if (!alive.lock() || added == 0) co_return;
  const ProviderServiceDefinition* provider = findProviderDefinition(target);
  common::showSnackMessage(this, text(this, "cred_key_applied_to_more",
                                      {{"group", keyGroupName(provider->keyGroup.value_or(target))},
                                       {"count", static_cast<std::int64_t>(added)}}));
}

}  // namespace orvane::map
