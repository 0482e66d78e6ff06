/*
 * Lets the user edit, check and switch one provider's credential. An edit in the key field or
 * mirror chooser marks the card dirty and starts a timer; the text reaches the store when the
 * timer fires, on a check, on applying it to the group or when the card is destroyed. refresh()
 * derives the widgets' state from the store, the field and the card's own flags, so state is
 * changed first and refresh() called after. The coroutines can outlive the card: they hold a weak
 * reference to alive_ and test it after waiting, before touching members again.
 */
#include "map/engines/providers/ui/provider_credential_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/provider_texts.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_display_name.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/credential_key_row.h"
#include "map/engines/providers/ui/key_reuse_prompt.h"
#include "map/engines/providers/ui/mirror_chooser.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "map/engines/providers/ui/provider_card_notes.h"
#include "map/engines/providers/ui/provider_layer_menu.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;
using platform::ui::Theme;

// Lines the body up with the title: the header's 26-unit circle plus its row spacing of 10.
constexpr int kIndent = 36;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

QToolButton* iconButton(const char* name, std::string_view icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setFixedSize(36, 36);
  button->setAutoRaise(true);
  button->setIcon(platform::ui::materialQIcon(icon, Theme::of(parent).colors().dimText, 20));
  button->setIconSize(QSize(20, 20));
  return button;
}

}  // namespace

ProviderCredentialCard::ProviderCredentialCard(ProviderCredentialsStore& store, Options options, QWidget* parent)
    : QWidget(parent), store_(store), options_(std::move(options)) {
  setObjectName(q("credentialCard_" + options_.provider->id));
  // Delays saving until typing pauses. The dirty test in the handler skips the save when another
  // path has already stored the text.
  commitTimer_ = std::make_unique<QTimer>();
  commitTimer_->setSingleShot(true);
  commitTimer_->setInterval(kCommitDelayMs);
  QObject::connect(commitTimer_.get(), &QTimer::timeout, this, [this] {
    if (dirty_) platform::runDetached(commitProviderKey(false, false));
  });

  // The stored reachability, else what the use flag implies.
  const auto stored = store_.storedProviderReachability(options_.provider->id);
  const auto parsed = stored ? reachabilityFromName(*stored) : std::nullopt;
  // With no stored verdict, or a name that can't be parsed, an enabled provider starts as working
  // and a disabled one as unknown.
  reachability_ = parsed.value_or(store_.providerEnabledFlag(options_.provider->id) ? R::working : R::unknown);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  divider_ = new ProviderCardSeparator(this);
  column->addWidget(divider_);
  header_ = new ProviderCardHeader(this);
  column->addWidget(header_);

  auto* body = new QVBoxLayout();
  body->setContentsMargins(kIndent, 0, 0, 0);
  body->setSpacing(0);
  column->addLayout(body);
  if (needsKey()) {
    buildKeyed(body);
  } else {
    buildKeyless(body);
  }
  statusLine_ = new ProviderCardNote(QString(), this);
  statusLine_->setObjectName("statusLine");
  body->addWidget(statusLine_);
  column->addSpacing(8);

  // The callback holds only a weak reference, so it neither keeps the token alive nor touches the
  // card once the token is gone.
  storeListener_ = store_.addListener([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) onStoreChanged();
  });
  // Needs header, body and status line in place, so it stays at the end of the constructor.
  refresh();
}

// Following the link counts as answering a focus request, so the highlight is cleared first.
// Without a console link that is all that happens.
void ProviderCredentialCard::openInfo() {
  if (options_.focusAction != CredentialFocusAction::none && options_.clearFocus) options_.clearFocus();
  if (options_.provider->keyConsoleLink) {
    platform::services::openExternalUrl(*options_.provider->keyConsoleLink, "_blank");
  }
}

void ProviderCredentialCard::openUsage() {
  if (options_.focusAction != CredentialFocusAction::none && options_.clearFocus) options_.clearFocus();
  openProviderUsageSheet(this, options_.provider->id);
}

void ProviderCredentialCard::buildKeyed(QVBoxLayout* column) {
  column->addSpacing(8);
  auto* fieldRow = new QHBoxLayout();
  // The stored key is passed to the constructor, before textChanged is connected, so loading it
  // doesn't count as an edit.
  keyField_ = new QLineEdit(q(store_.credentialFor(options_.provider->id)), this);
  keyField_->setObjectName("keyField");
  const auto hintKey = providerKeyHintKey(options_.provider->id);
  // The hint is chosen in order: a translated one for this provider, the provider's own, then the
  // general text.
  applyCredentialKeyFieldDecoration(keyField_, hintKey                       ? text(this, *hintKey)
                                               : options_.provider->keyHint ? q(*options_.provider->keyHint)
                                                                             : text(this, "cred_key_field_hint"));
  fieldRow->addWidget(keyField_, 1);
  // Clearing runs through textChanged like typing, so the empty key is saved after the same delay.
  clearButton_ = new KeyFieldClearButton([this] { keyField_->clear(); }, this);
  showHideButton_ = iconButton("showHideButton", "visibility_off", this);
  fieldRow->addWidget(clearButton_);
  fieldRow->addWidget(showHideButton_);
  column->addLayout(fieldRow);
  // settingText_ is true while the card itself writes to the field; without this test such writes
  // would mark the card dirty and start another save.
  QObject::connect(keyField_, &QLineEdit::textChanged, this, [this] {
    if (!settingText_) onFieldEdited();
  });
  QObject::connect(showHideButton_, &QToolButton::clicked, this, [this] {
    obscured_ = !obscured_;
    refresh();
  });

  seedWarning_ = new SeedLookAlikeWarning(this);
  column->addWidget(seedWarning_);
  addLayerMenu(column);
  column->addSpacing(8);
  keyRow_ = new CredentialKeyRow(this);
  column->addWidget(keyRow_);
}

void ProviderCredentialCard::buildKeyless(QVBoxLayout* column) {
  if (options_.provider->id == "google_china_tiles") {
    // How Google tiles are reached; a custom mirror host is the card's key.
    column->addSpacing(8);
    mirrorHost_ = q(trimCredentialText(store_.credentialFor(options_.provider->id)));
    mirror_ = new MirrorChooser(
        mirrorHost_, [this](const QString& text) { onMirrorEdited(text); },
        [this](const QString& text) { onMirrorReset(text); }, this);
    column->addWidget(mirror_);
  }
  addLayerMenu(column);
  column->addSpacing(8);
  auto* actions = new QHBoxLayout();
  actions->setSpacing(8);
  // Created with an empty action; the refresh() at the end of the constructor supplies the real
  // one.
  keylessCheck_ = new CardActionChip("task_alt", text(this, "text_checking"), {}, false, this);
  keylessCheck_->setObjectName("checkChip");
  auto* info = new CardActionChip("info_outline", text(this, "text_info"), [this] { openInfo(); }, false, this);
  info->setObjectName("infoChip");
  actions->addWidget(keylessCheck_, 0, Qt::AlignTop);
  actions->addWidget(info, 0, Qt::AlignTop);
  actions->addStretch(1);
  column->addLayout(actions);
}

// mirrorHost_ is what fieldText() returns for this kind of card, so it must change together with
// the chooser.
void ProviderCredentialCard::showMirrorHost(const QString& host) {
  mirrorHost_ = host.trimmed();
  mirror_->setCustomHost(mirrorHost_);
}

void ProviderCredentialCard::onMirrorEdited(const QString& text) {
  showMirrorHost(text);
  // The old verdict and message belong to the previous host. They are reset before
  // onFieldEdited(), whose refresh() shows the result.
  reachability_ = R::unknown;
  message_.reset();
  onFieldEdited();
}

// A non-custom choice removes a stored custom host at once.
void ProviderCredentialCard::onMirrorReset(const QString& text) {
  showMirrorHost(text);
  // The check saves the text itself, so the delayed save is dropped. dirty_ must be set, since
  // runCardCheck writes to the store only then.
  commitTimer_->stop();
  dirty_ = true;
  platform::runDetached(runCardCheck());
}

void ProviderCredentialCard::addLayerMenu(QVBoxLayout* column) {
  // With fewer than two layers there is nothing to choose, so no menu is made.
  if (providerLayerOptions(this, options_.provider->id).size() < 2) return;
  column->addSpacing(8);
  layerMenu_ = new ProviderLayerMenu(store_, options_.provider->id, this);
  column->addWidget(layerMenu_);
}

ProviderCredentialCard::~ProviderCredentialCard() {
  *alive_ = false;
  commitTimer_->stop();
  // Leaving the page saves a pending edit as typed (trimmed only).
  if (dirty_) {
    // The field can still be read here, because child widgets are deleted later, by the QWidget
    // destructor. The save runs detached, as a destructor can't wait for it.
    platform::runDetached(
        store_.setProviderCredential(options_.provider->id, trimCredentialText(fieldText().toStdString())));
  }
}

// One view of the credential for both kinds of card: the key field, else the mirror host, else
// empty for a provider that has neither.
QString ProviderCredentialCard::fieldText() const {
  if (keyField_ != nullptr) return keyField_->text();
  if (mirror_ != nullptr) return mirrorHost_;
  return {};
}

// True only during the delay before a save, not while the store is writing.
bool ProviderCredentialCard::commitPending() const { return commitTimer_->isActive(); }

void ProviderCredentialCard::setDividerAbove(bool on) {
  options_.dividerAbove = on;
  refresh();
}

void ProviderCredentialCard::setFocusAction(CredentialFocusAction action) {
  options_.focusAction = action;
  refresh();
}

void ProviderCredentialCard::onFieldEdited() {
  dirty_ = true;
  refresh();
  restartCommitTimer();
}

// Starting a running QTimer begins its interval anew, so a burst of edits leads to one save,
// kCommitDelayMs after the last.
void ProviderCredentialCard::restartCommitTimer() { commitTimer_->start(); }

void ProviderCredentialCard::onStoreChanged() {
  // A dirty field is the user's edit: the store never overwrites it.
  if (!dirty_) {
    const QString stored = q(store_.credentialFor(options_.provider->id));
    // Equal text is left alone, as setText would move the cursor for nothing.
    if (keyField_ != nullptr && keyField_->text() != stored) {
      settingText_ = true;
      keyField_->setText(stored);
      settingText_ = false;
    }
    if (mirror_ != nullptr) showMirrorHost(stored);
  }
  // Runs for a dirty card as well, since the enabled flag or the usage count may have changed.
  refresh();
}

void ProviderCredentialCard::refresh() {
  const std::string& id = options_.provider->id;
  divider_->setVisible(options_.dividerAbove);
  // A keyed provider is on only with both a key and the flag: once its key is removed it shows as
  // off even if the flag is still set.
  const bool on =
      needsKey() ? store_.hasProviderKey(id) && store_.providerEnabledFlag(id) : store_.providerEnabledFlag(id);
  const auto descriptionKey = providerDescriptionKey(id);
  header_->setFields({
      .title = q(providerDisplayName(l10n::viviz::Messages(*common::appMessagesOf(this)), *options_.provider)),
      .subtitle = descriptionKey ? text(this, *descriptionKey) : q(options_.provider->description),
      .on = on,
      .tappable = !checking_,
      .checking = checking_,
      .verdict = reachability_,
      .usageCount = store_.providerUsageSummary(id).total,
      .usageAction = [this] { openUsage(); },
      .toggleAction =
          [this] {
            if (needsKey() && options_.focusAction != CredentialFocusAction::none && options_.clearFocus) {
              options_.clearFocus();
            }
            platform::runDetached(toggleProviderEnabled());
          },
      .enableHint = needsKey() && options_.focusAction == CredentialFocusAction::enable,
  });
  const QString field = fieldText();
  const auto check = [this] { platform::runDetached(runCardCheck()); };
  if (keyField_ != nullptr) {
    keyField_->setEchoMode(obscured_ ? QLineEdit::Password : QLineEdit::Normal);
    clearButton_->setVisible(!field.isEmpty());
    showHideButton_->setIcon(platform::ui::materialQIcon(obscured_ ? "visibility_off" : "visibility",
                                                         Theme::of(this).colors().dimText, 20));
    showHideButton_->setToolTip(text(this, obscured_ ? "action_show" : "text_hide"));
    seedWarning_->setVisible(looksLikeCredentialSeed(field.toStdString(), store_.seed()));
    std::function<void()> applyToAll;
    // Offered only when the provider shares a key group and the field has text; otherwise the row
    // receives an empty action.
    if (options_.provider->keyGroup.has_value() && !field.isEmpty()) {
      applyToAll = [this] {
        // This commit replaces the delayed one, which would otherwise save the same text again.
        commitTimer_->stop();
        platform::runDetached(commitProviderKey(true, true));
      };
    }
    keyRow_->setFields({.copyAction = [this] { copyProviderKey(); },
                        .applyToAllAction = std::move(applyToAll),
                        .checking = checking_,
                        .checkAction = check,
                        .infoAction = [this] { openInfo(); },
                        .infoHighlight = options_.focusAction == CredentialFocusAction::addKey});
  } else {
    // The chip loses its action during a check, so a second tap does nothing.
    keylessCheck_->setFields(checking_ ? "hourglass_empty" : "task_alt", text(this, "text_checking"),
                             checking_ ? std::function<void()>{} : std::function<void()>(check), false);
  }
  statusLine_->setVisible(message_.has_value());
  statusLine_->setText(message_.value_or(QString()));
}

// Saves the field's text. The timer calls it silently; "apply to all" also asks for the snack
// message and the offer to the group.
QCoro::Task<> ProviderCredentialCard::commitProviderKey(bool offerToGroup, bool announce) {
  std::weak_ptr<bool> alive = alive_;
  const std::string id = options_.provider->id;
  const std::string key = normaliseCredentialInput(trimCredentialText(fieldText().toStdString()));
  // The cleaned text is written back, so the user sees what is stored. The flag keeps that write
  // from counting as a new edit.
  if (q(key) != fieldText()) {
    settingText_ = true;
    if (keyField_ != nullptr) keyField_->setText(q(key));
    if (mirror_ != nullptr) showMirrorHost(q(key));
    settingText_ = false;
  }
  // Cleared before the wait, not after: an edit made during the save sets it again and so still
  // gets saved.
  dirty_ = false;
  co_await store_.setProviderCredential(id, key);
  if (!alive.lock()) co_return;
  refresh();
  if (announce) {
    const std::string name = providerDisplayName(this, id);
    common::showSnackMessage(this, text(this, key.empty() ? "cred_key_cleared" : "cred_key_applied", {{"name", name}}));
  }
  if (offerToGroup && !key.empty()) co_await offerKeyToGroup(key);
}

// The key is taken by value so that the coroutine owns it across its waits.
QCoro::Task<> ProviderCredentialCard::offerKeyToGroup(std::string key) {
  if (!options_.provider->keyGroup) co_return;
  const std::string group = *options_.provider->keyGroup;
  std::vector<const ProviderServiceDefinition*> others;
  for (const ProviderServiceDefinition* provider : providersInKeyGroup(group)) {
    // Leaves out this provider and those that already have the key. In a group A, B, C with the
    // key entered at A and already stored at B, only C is offered.
    if (provider->id == options_.provider->id || store_.credentialFor(provider->id) == key) continue;
    others.push_back(provider);
  }
  if (others.empty()) co_return;
  std::vector<std::string> names;
  const l10n::viviz::Messages messages(*common::appMessagesOf(this));
  for (const ProviderServiceDefinition* provider : others) names.push_back(providerDisplayName(messages, *provider));
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the card: the keys agreed to are stored also when the card goes meanwhile.
  ProviderCredentialsStore& store = store_;
  QCoro::Task<bool> asked = confirmKeyReuse(this, group, std::move(names));
  if (!co_await std::move(asked)) co_return;
  for (const ProviderServiceDefinition* provider : others) co_await store.setProviderCredential(provider->id, key);
  // Storing needed only the local copies; the message needs the card, so the test stands between
  // them.
  if (!alive.lock()) co_return;
  common::showSnackMessage(this, text(this, "cred_key_applied_to_more",
                                      {{"group", keyGroupName(group)},
                                       {"count", static_cast<std::int64_t>(others.size())}}));
}

QCoro::Task<CredentialCheckResult> ProviderCredentialCard::runCardCheck() {
  // Only one check runs at a time; a second caller gets the current verdict and message at once.
  if (checking_) {
    co_return CredentialCheckResult{.reachability = reachability_,
                                    .message = message_.value_or(text(this, "cred_status_checking")).toStdString()};
  }
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the card: the verdict is stored also when the card goes meanwhile.
  ProviderCredentialsStore& store = store_;
  const std::string id = options_.provider->id;
  commitTimer_->stop();
  if (dirty_) {
    // Lowered before the wait, so that typing during the save raises it again.
    dirty_ = false;
    co_await store.setProviderCredential(id, trimCredentialText(fieldText().toStdString()));
    if (!alive.lock()) co_return CredentialCheckResult{};
  }
  // Read anew after the save, as the field may have changed during the wait.
  const std::string key = trimCredentialText(fieldText().toStdString());
  // Providers without a key pass with an empty text; for the others an empty field ends here,
  // without a request and with a prompt in the status line.
  if (needsKey() && key.empty()) {
    reachability_ = R::unknown;
    message_ = text(this, "cred_enter_key_first");
    refresh();
    co_return CredentialCheckResult{.reachability = R::unknown, .message = message_->toStdString()};
  }
  // Set before the wait: refresh() then shows the hourglass and makes the toggle untappable until
  // the result is in.
  checking_ = true;
  message_.reset();
  refresh();
  const CredentialCheckResult result = co_await checkProviderCredential(this, id, key);
  // The store keeps the verdict even when the card went meanwhile.
  applyCheckVerdict(store, id, result.reachability);
  if (!alive.lock()) co_return result;
  checking_ = false;
  reachability_ = result.reachability;
  message_ = q(result.message);
  refresh();
  co_return result;
}

QCoro::Task<> ProviderCredentialCard::toggleProviderEnabled() {
  const std::string id = options_.provider->id;
  // Switching off takes effect at once; switching on goes through a check first.
  if (store_.providerEnabledFlag(id)) {
    store_.setProviderEnabled(id, false);
    refresh();
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  const CredentialCheckResult result = co_await runCardCheck();
  if (!alive.lock()) co_return;
  // An empty key field also yields unknown, and this keeps such a provider from being switched on.
  const bool hasValue = !needsKey() || !fieldText().trimmed().isEmpty();
  if ((result.reachability == R::unknown || result.reachability == R::unreachable) && hasValue) {
    // Not checkable now is no reason to refuse the user's wish.
    store_.setProviderEnabled(id, true);
    // Unknown is stored as unreachable, so an enabled provider doesn't look unchecked. Example:
    // the field holds "abc" and the check returns unknown; the flag becomes true, and the circle
    // turns statusBad. For an invalid key this block is skipped.
    const R stored = result.reachability == R::unknown ? R::unreachable : result.reachability;
    store_.storeProviderReachability(id, reachabilityName(stored));
    reachability_ = stored;
  }
  refresh();
}

void ProviderCredentialCard::copyProviderKey() {
  // Copies the trimmed field, including an edit not yet saved, and works while the key is hidden,
  // since text() returns the real characters.
  const QString key = fieldText().trimmed();
  if (key.isEmpty()) {
    common::showSnackMessage(this, text(this, "cred_nothing_to_copy"));
    return;
  }
  QGuiApplication::clipboard()->setText(key);
  common::showSnackMessage(this, text(this, "cred_key_copied", {{"name", providerDisplayName(this, options_.provider->id)}}));
}

}  // namespace orvane::map
