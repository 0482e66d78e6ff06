/*
 * Shows the backup seed and lets the user type, generate, copy and sync it. Typed text passes
 * through onFieldChanged and a delay timer to applyTypedSeed, while the buttons call their actions
 * directly. Changes in the store come back through onStoreChanged, which leaves the field alone
 * while busy_ is set. The coroutines can outlast the widget, so they take a weak pointer to alive_
 * before their first wait and test it before they touch the section again. After a sync, the keys
 * it restored are checked one after another.
 */
#include "map/engines/providers/ui/credentials_seed_section.h"

#include "map/engines/providers/ui/credential_question_dialog.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/credentials_fingerprint.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/credentials_backup.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/credentials/core/recovery_code.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}

// The icon is coloured from the parent's theme once, when the button is made.
QPushButton* button(const char* name, std::string_view icon, const QString& label, QWidget* parent) {
  auto* b = new QPushButton(platform::ui::materialQIcon(icon, Theme::of(parent).colors().text, 18), label, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

// The collapsed state is read from the store up front, so the refresh that ends the constructor
// already shows the remembered state.
CredentialsSeedSection::CredentialsSeedSection(ProviderCredentialsStore& store, CredentialsBackup& backup,
                                               QWidget* parent)
    : QWidget(parent), store_(store), backup_(backup), collapsed_(store.seedSectionCollapsed()) {
  setObjectName("credentialsSeedSection");
  const Theme& theme = Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  auto* title = new QPushButton(text(this, "cred_seed_section_title"), this);
  title->setObjectName("seedHeader");
  title->setFlat(true);
  title->setFont(theme.font(1.05, 600));
  title->setStyleSheet("text-align:left;border:none");
  header->addWidget(title, 1);
  toggle_ = new QToolButton(this);
  toggle_->setObjectName("seedToggle");
  toggle_->setFixedSize(32, 28);
  toggle_->setAutoRaise(true);
  toggle_->setIconSize(QSize(20, 20));
  header->addWidget(toggle_);
  column->addLayout(header);
  QObject::connect(title, &QPushButton::clicked, this, [this] { toggleSeedSection(); });
  QObject::connect(toggle_, &QToolButton::clicked, this, [this] { toggleSeedSection(); });

  // Holds everything below the header, so that refresh can collapse the section by hiding one
  // widget.
  body_ = new QWidget(this);
  body_->setObjectName("seedBody");
  auto* inner = new QVBoxLayout(body_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addSpacing(8);
  auto* explanation = new QLabel(text(this, "cred_seed_body"), body_);
  explanation->setWordWrap(true);
  explanation->setFont(theme.font(0.85));
  inner->addWidget(explanation);
  inner->addSpacing(6);
  auto* why = new SeedWhyLink(
      [this] {
        // The empty last argument is the yes label, so this dialog only informs, and its answer is
        // dropped.
        platform::runDetached(askCredentialQuestion(this, "seedWhyDialog", text(this, "cred_seed_why_title"),
                                                    text(this, "cred_seed_why_body"), {}));
      },
      body_);
  inner->addWidget(why);
  inner->addSpacing(10);
  auto* fieldRow = new QHBoxLayout();
  field_ = new QLineEdit(QString::fromStdString(store_.seed()), body_);
  field_->setObjectName("seedField");
  applyCredentialKeyFieldDecoration(field_, text(this, "cred_seed_field_hint"));
  QFont seedFont = theme.font(1.15);
  seedFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  field_->setFont(seedFont);
  fieldRow->addWidget(field_, 1);
  clear_ = new QToolButton(body_);
  clear_->setObjectName("seedClear");
  clear_->setFixedSize(36, 36);
  clear_->setAutoRaise(true);
  clear_->setIcon(platform::ui::materialQIcon("close", theme.colors().dimText, 20));
  clear_->setToolTip(text(this, "action_clear"));
  fieldRow->addWidget(clear_);
  inner->addLayout(fieldRow);
  QObject::connect(clear_, &QToolButton::clicked, field_, &QLineEdit::clear);
  // The slot uses sync_, lastSynced_ and seedTimer_, which are made further down, so the field's
  // text must not change between here and the end of the constructor.
  QObject::connect(field_, &QLineEdit::textChanged, this, [this] { onFieldChanged(); });

  inner->addSpacing(12);
  auto* buttonRow = new QWidget(body_);
  auto* buttons = new common::WrapLayout(buttonRow, 10, 10);
  buttons->setContentsMargins(0, 0, 0, 0);
  QPushButton* generate = button("seedGenerate", "autorenew", text(this, "text_generate"), body_);
  QPushButton* copy = button("seedCopy", "content_copy", text(this, "action_copy"), body_);
  sync_ = button("seedSync", "sync", text(this, "text_sync"), body_);
  sync_->setDefault(true);
  for (QPushButton* b : {generate, copy, sync_}) buttons->addWidget(b);
  inner->addWidget(buttonRow);
  QObject::connect(generate, &QPushButton::clicked, this, [this] { platform::runDetached(regenerateSeed()); });
  QObject::connect(copy, &QPushButton::clicked, this, [this] { copySeed(); });
  QObject::connect(sync_, &QPushButton::clicked, this,
                   [this] { platform::runDetached(syncCredentials()); });
  lastSynced_ = new QLabel(body_);
  lastSynced_->setObjectName("seedLastSynced");
  lastSynced_->setFont(theme.font(0.72));
  lastSynced_->setStyleSheet(QStringLiteral("color:%1;margin-top:10px").arg(theme.colors().dimText.name()));
  inner->addWidget(lastSynced_);
  column->addWidget(body_);

  // One shot, and starting it again while it runs begins the delay anew: qualifying edits at 0 and
  // 300 ms lead to one trial at 800 ms.
  seedTimer_ = std::make_unique<QTimer>();
  seedTimer_->setSingleShot(true);
  seedTimer_->setInterval(kTypedSeedDelayMs);
  QObject::connect(seedTimer_.get(), &QTimer::timeout, this, [this] {
    platform::runDetached(applyTypedSeed(field_->text().trimmed().toStdString()));
  });
  // alive_ is declared after storeListener_ and so is destroyed before it; a store change arriving
  // in between finds the weak pointer expired and does not reach the half-destroyed section.
  storeListener_ = store_.addListener([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) onStoreChanged();
  });
  refresh();
}

CredentialsSeedSection::~CredentialsSeedSection() {
  *alive_ = false;
  seedTimer_->stop();
}

QString CredentialsSeedSection::fieldText() const { return field_->text(); }
bool CredentialsSeedSection::typedSeedPending() const { return seedTimer_->isActive(); }

// collapsed_ changes before the store does, so if the store reports this change, onStoreChanged
// finds both values equal.
void CredentialsSeedSection::toggleSeedSection() {
  collapsed_ = !collapsed_;
  refresh();
  store_.storeSeedSectionCollapsed(collapsed_);
}

void CredentialsSeedSection::onStoreChanged() {
  const QString stored = QString::fromStdString(store_.seed());
  // While busy_ is set the user's text stays in the field. Equal text is not set again, because
  // setText would move the cursor to the end and clear the undo history.
  if (!busy_ && field_->text() != stored) {
    // Without the blocker, setText would call onFieldChanged as if the user had typed the seed.
    const QSignalBlocker quiet(field_);
    field_->setText(stored);
  }
  if (store_.seedSectionCollapsed() != collapsed_) collapsed_ = store_.seedSectionCollapsed();
  refresh();
}

// Starts the delay only for text worth a trial: not empty, of a seed's shape, different from the
// stored seed and from the one tried last. The refresh comes first because the clear button has to
// follow every edit, including those that lead to no trial.
void CredentialsSeedSection::onFieldChanged() {
  refresh();
  const std::string typed = trimCredentialText(field_->text().toStdString());
  if (typed.empty() || typed == store_.seed() || typed == lastTypedSeed_ || !hasCredentialSeedShape(typed)) return;
  seedTimer_->start();
}

// Derives the look from the flags, the field and the store and changes none of them, so it can be
// called again at will and must be called after one of them changes.
void CredentialsSeedSection::refresh() {
  const Theme& theme = Theme::of(this);
  toggle_->setIcon(platform::ui::materialQIcon(collapsed_ ? "chevron_left" : "expand_more", theme.colors().text, 20));
  toggle_->setToolTip(text(this, collapsed_ ? "cred_expand" : "cred_collapse"));
  body_->setVisible(!collapsed_);
  clear_->setVisible(!field_->text().isEmpty());
  sync_->setEnabled(!syncing_);
  sync_->setText(text(this, syncing_ ? "cred_syncing" : "text_sync"));
  // Without a recorded sync the label is hidden; otherwise the stored UTC milliseconds are shown
  // in the machine's local time.
  if (const auto ms = store_.lastSyncMs()) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
    const std::string when = formatSyncTime(local.date().year(), local.date().month(), local.date().day(),
                                            local.time().hour(), local.time().minute());
    lastSynced_->setText(text(this, "cred_last_synced", {{"time", when}}));
    lastSynced_->setVisible(true);
  } else {
    lastSynced_->setVisible(false);
  }
}

// Asks first only when a seed is already stored, because the new one replaces it. With no stored
// seed it goes straight on, even if the field holds unsaved text.
QCoro::Task<> CredentialsSeedSection::regenerateSeed() {
  std::weak_ptr<bool> alive = alive_;
  if (!store_.seed().empty()) {
    const bool yes = co_await askCredentialQuestion(this, "seedRegenerateDialog", text(this, "cred_regenerate_dialog_title"),
                                              text(this, "cred_regenerate_dialog_body"), text(this, "cred_regenerate"));
    if (!yes || !alive.lock()) co_return;
  }
  const std::string seed = user_data::newRecoveryCode();
  {
    // Keeps the generated seed from being treated as a typed one, which would start a trial
    // against the backup.
    const QSignalBlocker quiet(field_);
    field_->setText(QString::fromStdString(seed));
  }
  co_await store_.storeCredentialSeed(seed);
  if (!alive.lock()) co_return;
  // The blocked signal also skipped onFieldChanged's refresh, so it is made up for here; otherwise
  // the clear button could stay hidden beside a filled field.
  refresh();
  common::showSnackMessage(this, text(this, "cred_seed_generated_snack"));
}

// Takes the field's text, not the stored seed, so a seed that was typed but not yet stored can be
// copied too.
void CredentialsSeedSection::copySeed() {
  const QString seed = field_->text().trimmed();
  if (seed.isEmpty()) {
    common::showSnackMessage(this, text(this, "cred_generate_seed_first_snack"));
    return;
  }
  QGuiApplication::clipboard()->setText(seed);
  common::showSnackMessage(this, text(this, "cred_seed_copied_snack"));
}

QCoro::Task<> CredentialsSeedSection::syncCredentials() {
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the section: an overwrite agreed to runs also when the section goes meanwhile.
  CredentialsBackup& backup = backup_;
  const std::string seed = trimCredentialText(field_->text().toStdString());
  // The sync is to run with the seed the user sees, so an edited field is stored first. This
  // includes an emptied field, which stores an empty seed.
  if (seed != store_.seed()) co_await store_.storeCredentialSeed(seed);
  if (!alive.lock()) co_return;
  // syncing_ disables the Sync button and changes its label; busy_ keeps store changes during the
  // sync from replacing the field's text. Either one makes applyTypedSeed return at once.
  syncing_ = busy_ = true;
  refresh();
  CredentialsSyncResult result;
  try {
    // The first attempt does not overwrite. Only if the backup turns out unreadable, the section
    // still exists and the user agrees is it repeated with true. After a refusal the result stays
    // backupUnreadable and is handled below.
    result = co_await backup.sync(false);
    if (result.status == CredentialsSyncStatus::backupUnreadable && alive.lock()) {
      const bool overwrite =
          co_await askCredentialQuestion(this, "seedOverwriteDialog", text(this, "cred_overwrite_dialog_title"),
                                   text(this, "cred_overwrite_dialog_unreadable"), text(this, "cred_overwrite_confirm"));
      if (overwrite) result = co_await backup.sync(true);
    }
  } catch (...) {
    // Resets the flags so that a failed sync does not leave the button disabled; the exception
    // then goes on to the caller.
    if (alive.lock()) {
      syncing_ = busy_ = false;
      refresh();
    }
    throw;
  }
  if (!alive.lock()) co_return;
  syncing_ = busy_ = false;
  // Both outcomes call for the user to look at the seed, so the section is opened. The store is
  // told as well, because onStoreChanged would otherwise bring back the collapsed state.
  if (result.status == CredentialsSyncStatus::seedNeeded || result.status == CredentialsSyncStatus::backupUnreadable) {
    collapsed_ = false;
    store_.storeSeedSectionCollapsed(false);
  }
  refresh();
  common::showSnackMessage(this, text(this, credentialsSyncStatusKey(result.status)));
  co_await recheckRestoredKeys(result);
}

QCoro::Task<> CredentialsSeedSection::applyTypedSeed(std::string seed) {
  // A trial that falls into a running sync is dropped, not queued. lastTypedSeed_ is still unset
  // for it, so a later edit can lead to the same seed being tried.
  if (syncing_ || busy_) co_return;
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the section: a seed that opens the backup is synced also when the section goes meanwhile.
  CredentialsBackup& backup = backup_;
  // Noted before the trial, so a seed that does not open the backup is not tried again on each
  // further edit around it.
  lastTypedSeed_ = seed;
  // Only busy_ is set, so the Sync button does not show a sync that the user did not ask for.
  busy_ = true;
  bool opens = false;
  try {
    opens = co_await backup.seedOpensBackup(seed);
  } catch (...) {
    if (alive.lock()) busy_ = false;
    throw;
  }
  if (!alive.lock()) co_return;
  // A seed that does not open the backup is neither stored nor reported: the field keeps the text
  // and the store keeps its old seed.
  if (!opens) {
    busy_ = false;
    co_return;
  }
  co_await store_.storeCredentialSeed(seed);
  CredentialsSyncResult result;
  try {
    result = co_await backup.sync(false);
  } catch (...) {
    if (alive.lock()) busy_ = false;
    throw;
  }
  if (!alive.lock()) co_return;
  busy_ = false;
  refresh();
  // Other outcomes pass without a message here, unlike after the Sync button, since the user only
  // typed.
  if (result.status == CredentialsSyncStatus::synced) {
    common::showSnackMessage(this, text(this, credentialsSyncStatusKey(result.status)));
    co_await recheckRestoredKeys(result);
  }
}

// Goes on only for the two statuses named here; after others the restored ids are ignored.
QCoro::Task<> CredentialsSeedSection::recheckRestoredKeys(CredentialsSyncResult result) {
  if (result.status != CredentialsSyncStatus::synced && result.status != CredentialsSyncStatus::signedOut) co_return;
  const std::vector<std::string> ids = result.restoredIds;
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the section: a verdict that comes after the section went is still stored.
  ProviderCredentialsStore& store = store_;
  for (const std::string& id : ids) {
    // The check needs the section as its context, so once the section is gone the remaining ids
    // are left unchecked.
    if (!alive.lock()) co_return;
    // Skips restored ids that the catalogue does not define.
    if (findProviderDefinition(id) == nullptr) continue;
    // Read at this id's turn and not up front, since the key may have been changed or cleared
    // while earlier checks were waiting.
    const std::string key = store.credentialFor(id);
    if (key.empty()) continue;
    const CredentialCheckResult verdict = co_await checkProviderCredential(this, id, key);
    applyCheckVerdict(store, id, verdict.reachability);
  }
}

}  // namespace orvane::map
