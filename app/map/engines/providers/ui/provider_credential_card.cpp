#include "map/engines/providers/ui/provider_credential_card.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/provider_style_choices.h"
#include "map/engines/providers/core/provider_texts.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;
using platform::ui::Theme;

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

QPushButton* textButton(const char* name, const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* wrappedLabel(const char* name, double size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(size));
  return label;
}

QString reachabilityText(const QWidget* view, R reachability) {
  switch (reachability) {
    case R::working: return text(view, "cred_reach_working");
    case R::slow: return text(view, "cred_reach_slow");
    case R::invalid: return text(view, "cred_reach_invalid");
    case R::unreachable: return text(view, "cred_reach_unreachable");
    case R::unknown: return {};
  }
  return {};
}

// Closes the dialog that `view` stands in with `answer`.
void answerDialog(QWidget* view, bool yes) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, yes);
}

QWidget* groupDialog(const QWidget* context, const std::string& group, const std::vector<std::string>& names) {
  const QString groupName = q(keyGroupName(group));
  QString list;
  for (const std::string& name : names) list += "\n• " + q(name);
  auto* page = new QWidget();
  page->setObjectName("credentialGroupDialog");
  page->setMinimumWidth(380);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  auto* title = new QLabel(text(context, "cred_reuse_dialog_title", {{"group", groupName.toStdString()}}), page);
  title->setFont(Theme::of(context).font(1.2, 700));
  title->setWordWrap(true);
  auto* body = new QLabel(text(context, "cred_reuse_dialog_body", {{"group", groupName.toStdString()}}) + "\n" + list,
                          page);
  body->setWordWrap(true);
  body->setObjectName("groupDialogBody");
  column->addWidget(title);
  column->addWidget(body);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* notNow = textButton("notNow", text(context, "text_not_now"), page);
  QPushButton* apply = textButton("applyToAll", text(context, "cred_apply_to_all"), page);
  apply->setDefault(true);
  QObject::connect(notNow, &QPushButton::clicked, page, [page] { answerDialog(page, false); });
  QObject::connect(apply, &QPushButton::clicked, page, [page] { answerDialog(page, true); });
  buttons->addWidget(notNow);
  buttons->addWidget(apply);
  column->addLayout(buttons);
  return page;
}

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showGroupDialog(const QWidget* context, const std::string& group,
                                            const std::vector<std::string>& names) {
  return common::showAdaptiveDialog([context, group, names] { return groupDialog(context, group, names); }, context);
}

}  // namespace

ProviderCredentialCard::ProviderCredentialCard(ProviderCredentialsStore& store, Options options, QWidget* parent)
    : QWidget(parent), store_(store), options_(std::move(options)) {
  setObjectName(q("credentialCard_" + options_.provider->id));
  commitTimer_ = std::make_unique<QTimer>();
  commitTimer_->setSingleShot(true);
  commitTimer_->setInterval(kCommitDelayMs);
  QObject::connect(commitTimer_.get(), &QTimer::timeout, this, [this] {
    if (dirty_) platform::runDetached(commitProviderKey(false, false));
  });

  // The stored reachability, else what the use flag implies.
  const auto stored = store_.storedProviderReachability(options_.provider->id);
  const auto parsed = stored ? reachabilityFromName(*stored) : std::nullopt;
  reachability_ = parsed.value_or(store_.providerEnabledFlag(options_.provider->id) ? R::working : R::unknown);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  divider_ = new QWidget(this);
  divider_->setFixedHeight(1);
  divider_->setObjectName("cardDivider");
  divider_->setStyleSheet(QStringLiteral("background:%1").arg(Theme::of(this).colors().border.name()));
  column->addWidget(divider_);
  column->addSpacing(8);

  // The header: switch, name, reachability, description, enable hint.
  auto* header = new QHBoxLayout();
  switch_ = new QCheckBox(this);
  switch_->setObjectName("enableSwitch");
  header->addWidget(switch_);
  auto* name = new QLabel(q(options_.provider->displayName), this);
  name->setObjectName("providerName");
  name->setFont(Theme::of(this).font(1.0, 600));
  header->addWidget(name, 1);
  // The provider's counted requests over all the user's devices; a tap
  // does what the Info button does.
  usageChip_ = new QPushButton(this);
  usageChip_->setObjectName("usageCount");
  usageChip_->setFlat(true);
  usageChip_->setCursor(Qt::PointingHandCursor);
  usageChip_->setStyleSheet(
      QStringLiteral("border:none;text-align:right;color:%1").arg(Theme::of(this).colors().dimText.name()));
  header->addWidget(usageChip_);
  QObject::connect(usageChip_, &QPushButton::clicked, this, [this] {
    if (infoButton_ != nullptr) infoButton_->click();
  });
  reachabilityLabel_ = new QLabel(this);
  reachabilityLabel_->setObjectName("reachability");
  header->addWidget(reachabilityLabel_);
  column->addLayout(header);
  QObject::connect(switch_, &QCheckBox::clicked, this, [this] {
    if (needsKey() && options_.focusAction != CredentialFocusAction::none && options_.clearFocus) options_.clearFocus();
    platform::runDetached(toggleProviderEnabled());
  });

  auto* body = new QVBoxLayout();
  body->setContentsMargins(kIndent, 0, 0, 0);
  body->setSpacing(0);
  const auto descriptionKey = providerDescriptionKey(options_.provider->id);
  QLabel* description = wrappedLabel("description", 0.85, this);
  description->setText(descriptionKey ? text(this, *descriptionKey) : q(options_.provider->description));
  description->setStyleSheet(QStringLiteral("color:%1").arg(Theme::of(this).colors().dimText.name()));
  body->addWidget(description);
  enableHint_ = wrappedLabel("enableHint", 0.85, this);
  enableHint_->setText(text(this, "cred_hint_enable"));
  body->addWidget(enableHint_);
  column->addLayout(body);

  if (needsKey()) {
    buildKeyed(body);
  } else {
    buildKeyless(body);
  }
  statusLine_ = wrappedLabel("statusLine", 0.85, this);
  body->addWidget(statusLine_);
  column->addSpacing(8);

  storeListener_ = store_.addListener([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) onStoreChanged();
  });
  refresh();
}

void ProviderCredentialCard::buildKeyed(QVBoxLayout* column) {
  column->addSpacing(8);
  auto* fieldRow = new QHBoxLayout();
  keyField_ = new QLineEdit(q(store_.credentialFor(options_.provider->id)), this);
  keyField_->setObjectName("keyField");
  const auto hintKey = providerKeyHintKey(options_.provider->id);
  keyField_->setPlaceholderText(hintKey                       ? text(this, *hintKey)
                                : options_.provider->keyHint ? q(*options_.provider->keyHint)
                                                              : text(this, "cred_key_field_hint"));
  fieldRow->addWidget(keyField_, 1);
  clearButton_ = iconButton("clearButton", "close", this);
  clearButton_->setToolTip(text(this, "action_clear"));
  showHideButton_ = iconButton("showHideButton", "visibility_off", this);
  fieldRow->addWidget(clearButton_);
  fieldRow->addWidget(showHideButton_);
  column->addLayout(fieldRow);
  QObject::connect(keyField_, &QLineEdit::textChanged, this, [this] {
    if (!settingText_) onFieldEdited();
  });
  QObject::connect(clearButton_, &QToolButton::clicked, this, [this] { keyField_->clear(); });
  QObject::connect(showHideButton_, &QToolButton::clicked, this, [this] {
    obscured_ = !obscured_;
    refresh();
  });

  seedWarning_ = wrappedLabel("seedWarning", 0.85, this);
  seedWarning_->setText(text(this, "cred_key_looks_like_seed"));
  seedWarning_->setStyleSheet(QStringLiteral("color:%1").arg(Theme::of(this).colors().statusCaution.name()));
  column->addWidget(seedWarning_);

  column->addSpacing(8);
  auto* actions = new QHBoxLayout();
  QPushButton* copy = textButton("copyButton", text(this, "action_copy"), this);
  applyToAll_ = textButton("applyToAllButton", text(this, "cred_apply_to_all"), this);
  checkButton_ = textButton("checkButton", text(this, "text_check"), this);
  infoButton_ = textButton("infoButton", text(this, "text_info"), this);
  for (QPushButton* button : {copy, applyToAll_, checkButton_, infoButton_}) actions->addWidget(button);
  actions->addStretch(1);
  column->addLayout(actions);
  getKeyHint_ = wrappedLabel("getKeyHint", 0.85, this);
  getKeyHint_->setText(text(this, "cred_hint_get_key"));
  column->addWidget(getKeyHint_);

  QObject::connect(copy, &QPushButton::clicked, this, [this] { copyProviderKey(); });
  QObject::connect(applyToAll_, &QPushButton::clicked, this, [this] {
    commitTimer_->stop();
    platform::runDetached(commitProviderKey(true, true));
  });
  QObject::connect(checkButton_, &QPushButton::clicked, this, [this] { platform::runDetached(runCardCheck()); });
  QObject::connect(infoButton_, &QPushButton::clicked, this, [this] {
    if (options_.focusAction != CredentialFocusAction::none && options_.clearFocus) options_.clearFocus();
    if (options_.provider->keyConsoleLink) {
      platform::services::openExternalUrl(*options_.provider->keyConsoleLink, "_blank");
    }
  });
}

void ProviderCredentialCard::buildKeyless(QVBoxLayout* column) {
  if (options_.provider->id == "google_china_tiles") {
    column->addSpacing(8);
    // Which Google host serves the tiles: decided by the app, or pinned by the user.
    auto* hostMode = new QComboBox(this);
    hostMode->setObjectName("googleHostMode");
    hostMode->addItem(text(this, "cred_choice_automatic"), static_cast<int>(GoogleTileHostMode::automatic));
    hostMode->addItem(text(this, "google_tile_host_official"), static_cast<int>(GoogleTileHostMode::official));
    hostMode->addItem(text(this, "google_tile_host_china"), static_cast<int>(GoogleTileHostMode::china));
    hostMode->setCurrentIndex(hostMode->findData(static_cast<int>(googleTileHostState().mode.value())));
    QObject::connect(hostMode, &QComboBox::activated, this, [hostMode](int index) {
      const auto mode = static_cast<GoogleTileHostMode>(hostMode->itemData(index).toInt());
      platform::runDetached(setGoogleTileHostMode(mode));
    });
    column->addWidget(hostMode);
    hostField_ = new QLineEdit(q(trimCredentialText(store_.credentialFor(options_.provider->id))), this);
    hostField_->setObjectName("hostField");
    hostField_->setPlaceholderText(q(options_.provider->keyHint.value_or("")));
    column->addWidget(hostField_);
    QObject::connect(hostField_, &QLineEdit::textChanged, this, [this] {
      if (settingText_) return;
      reachability_ = R::unknown;
      message_.reset();
      onFieldEdited();
    });
    QObject::connect(hostField_, &QLineEdit::returnPressed, this, [this] { platform::runDetached(runCardCheck()); });
  }
  buildStyleChoices(column);
  column->addSpacing(8);
  auto* actions = new QHBoxLayout();
  checkButton_ = textButton("checkButton", text(this, "text_check"), this);
  infoButton_ = textButton("infoButton", text(this, "text_info"), this);
  actions->setSpacing(8);
  actions->addWidget(checkButton_);
  actions->addWidget(infoButton_);
  actions->addStretch(1);
  column->addLayout(actions);
  QObject::connect(checkButton_, &QPushButton::clicked, this, [this] { platform::runDetached(runCardCheck()); });
  QObject::connect(infoButton_, &QPushButton::clicked, this, [this] {
    if (options_.provider->keyConsoleLink) {
      platform::services::openExternalUrl(*options_.provider->keyConsoleLink, "_blank");
    }
  });
}

void ProviderCredentialCard::buildStyleChoices(QVBoxLayout* column) {
  const std::vector<HomeMapStyle> styles = providerStyleChoices(options_.provider->id);
  if (styles.size() < 2) return;
  const StyleLabelMessages messages = [this](std::string_view key) { return text(this, key).toStdString(); };
  const bool google = options_.provider->id == "google_china_tiles";
  column->addSpacing(8);
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  for (const HomeMapStyle style : styles) {
    auto* choice = new QCheckBox(q(google ? googleStyleLabel(messages, style) : chinaStyleLabel(messages, style)), this);
    choice->setObjectName(q("styleChoice_" + std::string(styleId(style))));
    row->addWidget(choice);
    styleChoices_.emplace_back(style, choice);
    QObject::connect(choice, &QCheckBox::toggled, this, [this] {
      std::vector<std::string> layers;
      for (const auto& [each, box] : styleChoices_) {
        if (box->isChecked()) layers.emplace_back(styleId(each));
      }
      store_.setProviderLayers(options_.provider->id, layers);
    });
  }
  row->addStretch(1);
  column->addLayout(row);
}

ProviderCredentialCard::~ProviderCredentialCard() {
  *alive_ = false;
  commitTimer_->stop();
  // Leaving the page saves a pending edit as typed (trimmed only).
  if (dirty_) {
    platform::runDetached(
        store_.setProviderCredential(options_.provider->id, trimCredentialText(fieldText().toStdString())));
  }
}

QString ProviderCredentialCard::fieldText() const {
  if (keyField_ != nullptr) return keyField_->text();
  if (hostField_ != nullptr) return hostField_->text();
  return {};
}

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

void ProviderCredentialCard::restartCommitTimer() { commitTimer_->start(); }

void ProviderCredentialCard::onStoreChanged() {
  // A dirty field is the user's edit: the store never overwrites it.
  if (!dirty_) {
    const QString stored = q(store_.credentialFor(options_.provider->id));
    QLineEdit* field = keyField_ != nullptr ? keyField_ : hostField_;
    if (field != nullptr && field->text() != stored) {
      settingText_ = true;
      field->setText(stored);
      settingText_ = false;
    }
  }
  refresh();
}

void ProviderCredentialCard::refresh() {
  const std::string& id = options_.provider->id;
  divider_->setVisible(options_.dividerAbove);
  switch_->blockSignals(true);
  switch_->setChecked(needsKey() ? store_.hasProviderKey(id) && store_.providerEnabledFlag(id)
                                 : store_.providerEnabledFlag(id));
  switch_->blockSignals(false);
  switch_->setEnabled(!checking_);
  reachabilityLabel_->setText(checking_ ? text(this, "cred_status_checking") : reachabilityText(this, reachability_));
  const std::int64_t used = store_.providerUsageSummary(id).total;
  usageChip_->setText(used > 0 ? text(this, "cred_used_times", {{"total", used}}) : text(this, "cred_not_used_yet"));
  usageChip_->setFont(Theme::of(this).font(0.72, used > 0 ? 600 : 400));
  enableHint_->setVisible(needsKey() && options_.focusAction == CredentialFocusAction::enable);
  const QString field = fieldText();
  if (keyField_ != nullptr) {
    keyField_->setEchoMode(obscured_ ? QLineEdit::Password : QLineEdit::Normal);
    clearButton_->setVisible(!field.isEmpty());
    showHideButton_->setIcon(platform::ui::materialQIcon(obscured_ ? "visibility_off" : "visibility",
                                                         Theme::of(this).colors().dimText, 20));
    showHideButton_->setToolTip(text(this, obscured_ ? "action_show" : "text_hide"));
    seedWarning_->setVisible(looksLikeCredentialSeed(field.toStdString(), store_.seed()));
    applyToAll_->setVisible(options_.provider->keyGroup.has_value() && !field.isEmpty());
    getKeyHint_->setVisible(options_.focusAction == CredentialFocusAction::addKey);
    infoButton_->setStyleSheet(options_.focusAction == CredentialFocusAction::addKey
                                   ? QStringLiteral("color:%1;font-weight:600").arg(Theme::of(this).colors().accent.name())
                                   : QString());
  }
  const auto layers = store_.providerLayers(id);
  for (const auto& [style, box] : styleChoices_) {
    const QSignalBlocker quiet(box);
    box->setChecked(isStyleChosen(layers, style));
  }
  checkButton_->setEnabled(!checking_);
  checkButton_->setText(text(this, checking_ ? "text_checking" : "text_check"));
  statusLine_->setVisible(message_.has_value());
  statusLine_->setText(message_.value_or(QString()));
}

QCoro::Task<> ProviderCredentialCard::commitProviderKey(bool offerToGroup, bool announce) {
  std::weak_ptr<bool> alive = alive_;
  const std::string id = options_.provider->id;
  const std::string key = normaliseCredentialInput(trimCredentialText(fieldText().toStdString()));
  if (q(key) != fieldText()) {
    settingText_ = true;
    if (keyField_ != nullptr) keyField_->setText(q(key));
    if (hostField_ != nullptr) hostField_->setText(q(key));
    settingText_ = false;
  }
  dirty_ = false;
  co_await store_.setProviderCredential(id, key);
  if (!alive.lock()) co_return;
  refresh();
  if (announce) {
    const std::string name = providerNameOf(id);
    common::showSnackMessage(this, text(this, key.empty() ? "cred_key_cleared" : "cred_key_applied", {{"name", name}}));
  }
  if (offerToGroup && !key.empty()) co_await offerKeyToGroup(key);
}

QCoro::Task<> ProviderCredentialCard::offerKeyToGroup(std::string key) {
  if (!options_.provider->keyGroup) co_return;
  const std::string group = *options_.provider->keyGroup;
  std::vector<const ProviderServiceDefinition*> others;
  for (const ProviderServiceDefinition* provider : providersInKeyGroup(group)) {
    if (provider->id == options_.provider->id || store_.credentialFor(provider->id) == key) continue;
    others.push_back(provider);
  }
  if (others.empty()) co_return;
  std::vector<std::string> names;
  for (const ProviderServiceDefinition* provider : others) names.push_back(provider->displayName);
  std::weak_ptr<bool> alive = alive_;
  QCoro::Task<nlohmann::json> shown = showGroupDialog(this, group, names);
  const nlohmann::json answer = co_await std::move(shown);
  if (!answer.is_boolean() || !answer.get<bool>()) co_return;
  for (const ProviderServiceDefinition* provider : others) co_await store_.setProviderCredential(provider->id, key);
  if (!alive.lock()) co_return;
  common::showSnackMessage(this, text(this, "cred_key_applied_to_more",
                                      {{"group", keyGroupName(group)},
                                       {"count", static_cast<std::int64_t>(others.size())}}));
}

QCoro::Task<CredentialCheckResult> ProviderCredentialCard::runCardCheck() {
  if (checking_) {
    co_return CredentialCheckResult{.reachability = reachability_,
                                    .message = message_.value_or(text(this, "cred_status_checking")).toStdString()};
  }
  std::weak_ptr<bool> alive = alive_;
  const std::string id = options_.provider->id;
  commitTimer_->stop();
  if (dirty_) {
    dirty_ = false;
    co_await store_.setProviderCredential(id, trimCredentialText(fieldText().toStdString()));
    if (!alive.lock()) co_return CredentialCheckResult{};
  }
  const std::string key = trimCredentialText(fieldText().toStdString());
  if (needsKey() && key.empty()) {
    reachability_ = R::unknown;
    message_ = text(this, "cred_enter_key_first");
    refresh();
    co_return CredentialCheckResult{.reachability = R::unknown, .message = message_->toStdString()};
  }
  checking_ = true;
  message_.reset();
  refresh();
  const CredentialCheckResult result = co_await checkProviderCredential(this, id, key);
  // The store keeps the verdict even when the card went meanwhile.
  applyCheckVerdict(store_, id, result.reachability);
  if (!alive.lock()) co_return result;
  checking_ = false;
  reachability_ = result.reachability;
  message_ = q(result.message);
  refresh();
  co_return result;
}

QCoro::Task<> ProviderCredentialCard::toggleProviderEnabled() {
  const std::string id = options_.provider->id;
  if (store_.providerEnabledFlag(id)) {
    store_.setProviderEnabled(id, false);
    refresh();
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  const CredentialCheckResult result = co_await runCardCheck();
  if (!alive.lock()) co_return;
  const bool hasValue = !needsKey() || !fieldText().trimmed().isEmpty();
  if ((result.reachability == R::unknown || result.reachability == R::unreachable) && hasValue) {
    // Not checkable now is no reason to refuse the user's wish.
    store_.setProviderEnabled(id, true);
    const R stored = result.reachability == R::unknown ? R::unreachable : result.reachability;
    store_.storeProviderReachability(id, reachabilityName(stored));
    reachability_ = stored;
  }
  refresh();
}

void ProviderCredentialCard::copyProviderKey() {
  const QString key = fieldText().trimmed();
  if (key.isEmpty()) {
    common::showSnackMessage(this, text(this, "cred_nothing_to_copy"));
    return;
  }
  QGuiApplication::clipboard()->setText(key);
  common::showSnackMessage(this, text(this, "cred_key_copied", {{"name", providerNameOf(options_.provider->id)}}));
}

}  // namespace orvane::map
