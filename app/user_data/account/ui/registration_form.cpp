/*
 * Lets a visitor register an account with username, email, password and a few preferences. The
 * widgets are made once, by build, when the form first has messages above it. Edits of the email
 * run through character normalisation and refresh the typo and domain chips, and a clicked chip
 * writes the address back through putEmail. submit normalises and validates the input, asks for
 * confirmation, signs up and reports the result in a snack message, with the form busy from the
 * question to the end.
 */
#include "user_data/account/ui/registration_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_error_text.h"
#include "user_data/account/account_service.h"
#include "user_data/account/core/email_input_rules.h"
#include "user_data/account/ui/email_field_controller.h"
#include "user_data/account/ui/form_buttons.h"
#include "user_data/account/ui/form_label.h"
#include "user_data/account/ui/form_text_field.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account_sheet/ports.h"
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// Counted in Unicode code points, not in QString units; see the password validator.
constexpr int kMinPasswordLength = 6;
constexpr auto kNoticeDuration = std::chrono::seconds(3);

QLabel* hintLabel(const QString& text, const QWidget* themed, const QColor& color) {
  return formLabel(themed, 12, color, 400, text);
}

QString chipStyle(const platform::ui::ThemeColors& colors) {
  return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                        " padding: 6px 12px 6px 10px; font-size: 12px; text-align: left; }")
      .arg(colors.surfaceAlt.name(), colors.text.name(), colors.border.name());
}

}  // namespace

// Makes no input widgets yet. The timer's handler uses notice_, which is null until build, but the
// timer is started only by showNormalisedNotice, which does nothing before then.
RegistrationForm::RegistrationForm(AccountService& account, std::function<QWidget*(bool enabled)> extraSection,
                                   QWidget* parent)
    : QWidget(parent), account_(account), extraSection_(std::move(extraSection)) {
  setObjectName(QStringLiteral("registrationForm"));
  noticeTimer_.setSingleShot(true);
  noticeTimer_.setInterval(kNoticeDuration);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] { notice_->hide(); });
}

// username_ doubles as the mark that the form is built: build sets it once, and submit tests it
// too. A Show or Polish that comes before the messages are there is passed over, and a later one
// builds.
bool RegistrationForm::event(QEvent* event) {
  // Texts need the messages above the form, which it has once it is placed.
  if (username_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    build();
  }
  return QWidget::event(event);
}

// Makes the widgets from top to bottom and connects them. Several handlers use widgets that are
// created further down, which works because they run on later input and not during the build.
void RegistrationForm::build() {
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  username_ = new FormTextField(common::viewMessage(this, "account_username_label"), false);
  username_->setObjectName(QStringLiteral("registerUsername"));
  // A validator returns nothing for a good value and the text to show for a bad one; the other
  // fields follow the same rule.
  username_->setValidator([this](const QString& value) -> std::optional<QString> {
    if (isUsernameLongEnough(value.toStdString())) return std::nullopt;
    return common::viewMessage(this, "account_username_too_short");
  });
  column->addWidget(username_);
  column->addSpacing(12);

  emailInput_ = new EmailFieldController;
  // The field gets emailInput_ as its input, while the form keeps its own pointer to listen to the
  // signals and to move the cursor.
  email_ = new FormTextField(common::viewMessage(this, "text_email"), false, emailInput_);
  email_->setObjectName(QStringLiteral("registerEmail"));
  email_->setValidator([this](const QString& value) -> std::optional<QString> {
    // Checks the normalised address without rewriting the field; submit does the rewriting.
    const std::string normalised = normalizeEmailInput(value.toStdString());
    if (normalised.empty()) return common::viewMessage(this, "text_required");
    if (isValidEmailAddress(normalised)) return std::nullopt;
    return common::viewMessage(this, "account_email_invalid");
  });
  // Full-width and East-Asian punctuation become ASCII as they are typed;
  // each replacement keeps the length, so the cursor stays where it was.
  connect(emailInput_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString plain = QString::fromStdString(normalizeEmailCharacters(typed.toStdString()));
    if (plain == typed) return;
    // setText moves the cursor to the end, so the position is read before and put back after. In a
    // text of ten characters edited at position 3 it would otherwise jump to 10. setText emits no
    // textEdited, so this handler does not call itself.
    const int cursor = emailInput_->cursorPosition();
    emailInput_->setText(plain);
    emailInput_->setCursorPosition(cursor);
    // The notice waits for the next turn of the event loop, after the signals of this edit are
    // done. With the form as context the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { showNormalisedNotice(); });
  });
  // textChanged also fires for text set from code, so a clicked chip refreshes the suggestions as
  // well. The handler uses typoChip_, domainRow_ and domainScroll_, so no email text may be set
  // before these exist.
  connect(emailInput_, &QLineEdit::textChanged, this, [this] { showSuggestions(); });
  column->addWidget(email_);

  notice_ = hintLabel(common::viewMessage(this, "account_email_characters_normalized"), this, colors.statusGood);
  notice_->setObjectName(QStringLiteral("emailNormalisedNotice"));
  notice_->setContentsMargins(0, 5, 0, 0);
  notice_->hide();
  column->addWidget(notice_);

  typoChip_ = new QPushButton;
  typoChip_->setObjectName(QStringLiteral("emailTypoChip"));
  typoChip_->setCursor(Qt::PointingHandCursor);
  typoChip_->setIcon(platform::ui::materialQIcon("auto_fix_high", colors.accent, 16));
  typoChip_->setIconSize(QSize(16, 16));
  typoChip_->setStyleSheet(chipStyle(colors));
  typoChip_->hide();
  connect(typoChip_, &QPushButton::clicked, this, [this] {
    // The correction is worked out again from the current text, so the chip needs to store no
    // address.
    const auto suggestion = suggestEmailCorrection(normalizeEmailInput(email_->text().toStdString()));
    if (suggestion) putEmail(QString::fromStdString(*suggestion));
  });
  auto* typoRow = new QHBoxLayout;
  typoRow->setContentsMargins(0, 6, 0, 0);
  typoRow->addWidget(typoChip_);
  typoRow->addStretch(1);
  column->addLayout(typoRow);

  domainRow_ = new QWidget;
  domainRow_->setObjectName(QStringLiteral("emailDomainChips"));
  auto* domainLayout = new QHBoxLayout(domainRow_);
  domainLayout->setContentsMargins(0, 0, 0, 0);
  domainLayout->setSpacing(8);
  auto* domainScroll = new QScrollArea;
  domainScroll->setFrameShape(QFrame::NoFrame);
  domainScroll->setWidgetResizable(true);
  domainScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  domainScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  domainScroll->setWidget(domainRow_);
  domainScroll->setFixedHeight(40);
  domainScroll->setContentsMargins(0, 10, 0, 0);
  domainScroll->hide();
  // The scroll area is what gets shown and hidden, so an empty chip row takes no room; domainRow_
  // inside it just holds the chips.
  domainScroll_ = domainScroll;
  column->addWidget(domainScroll);

  column->addSpacing(12);
  column->addWidget(hintLabel(common::viewMessage(this, "account_email_verification_hint"), this, colors.dimText));
  column->addSpacing(12);

  password_ = new FormTextField(common::viewMessage(this, "text_password"), true);
  password_->setObjectName(QStringLiteral("registerPassword"));
  password_->setValidator([this](const QString& value) -> std::optional<QString> {
    // Converting to UTF-32 counts a character outside the basic plane once, where QString counts
    // two units. Three such emoji have a QString size of 6 but count as 3 here and are too short.
    if (value.toStdU32String().size() >= static_cast<std::size_t>(kMinPasswordLength)) return std::nullopt;
    return common::viewMessage(this, "account_password_too_short");
  });
  // A change of the password can make or break the match with the confirmation, so the form is
  // checked again once a confirmation has been typed. This checks all four fields, not just these
  // two.
  connect(password_, &FormTextField::edited, this, [this] {
    if (!confirmation_->text().isEmpty()) validateForm();
  });
  column->addWidget(password_);
  column->addSpacing(12);

  confirmation_ = new FormTextField(common::viewMessage(this, "account_confirm_password_label"), true);
  confirmation_->setObjectName(QStringLiteral("registerConfirmation"));
  // Compared trimmed with the password as typed: surrounding spaces in the
  // password never match.
  confirmation_->setValidator([this](const QString& value) -> std::optional<QString> {
    if (value.isEmpty()) return common::viewMessage(this, "text_required");
    if (value == password_->text()) return std::nullopt;
    return common::viewMessage(this, "account_password_mismatch");
  });
  connect(confirmation_, &FormTextField::submitted, this, [this] { platform::runDetached(submit()); });
  // Submitting a field moves the focus on from username to email, password and confirmation; the
  // last one submits the form.
  connect(username_, &FormTextField::submitted, this, [this] { email_->input()->setFocus(); });
  connect(email_, &FormTextField::submitted, this, [this] { password_->input()->setFocus(); });
  connect(password_, &FormTextField::submitted, this, [this] { confirmation_->input()->setFocus(); });
  column->addWidget(confirmation_);
  column->addSpacing(12);
  column->addWidget(hintLabel(common::viewMessage(this, "account_password_remember_hint"), this, colors.dimText));
  column->addSpacing(16);

  news_ = new QCheckBox(common::viewMessage(this, "account_receive_app_news_label"));
  news_->setObjectName(QStringLiteral("registerNews"));
  news_->setChecked(true);
  column->addWidget(news_);
  column->addSpacing(10);
  column->addWidget(hintLabel(common::viewMessage(this, "account_preferred_language_label"), this, colors.dimText));
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("registerEmailLanguage"));
  const std::string uiLocale = common::appMessagesOf(this)->localeName();
  // The list comes from a port whose function may be unset. Each entry shows the name and carries
  // the tag as its data, which submit later reads as the email language.
  if (const auto& languages = accountSheetProfilePort.get().emailLanguages) {
    for (const auto& [tag, name] : languages()) {
      language_->addItem(QString::fromStdString(name), QString::fromStdString(tag));
    }
  }
  // Searches the tags, not the names shown. With no list the box is empty and the result is -1;
  // the UI language is then added and selected at index 1 - 1 = 0.
  int selected = language_->findData(QString::fromStdString(uiLocale));
  if (selected < 0) {
    // Without the list (or a UI language it lacks) the UI language is offered as it is.
    language_->addItem(QString::fromStdString(uiLocale), QString::fromStdString(uiLocale));
    selected = language_->count() - 1;
  }
  language_->setCurrentIndex(selected);
  column->addWidget(language_);
  column->addSpacing(22);

  register_ = primaryFormButton(common::viewMessage(this, "account_register_action"), "registerButton");
  connect(register_, &QPushButton::clicked, this, [this] { platform::runDetached(submit()); });
  column->addWidget(register_);

  if (extraSection_) {
    column->addSpacing(24);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    QColor line = colors.dimText;
    // The colour must be written with its alpha, hence HexArgb below; the default form of name()
    // would drop it and draw a solid line.
    line.setAlphaF(0.25);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(line.name(QColor::HexArgb)));
    column->addWidget(divider);
    column->addSpacing(12);
    // Made enabled because the form is not busy while it is built; setBusy switches it afterwards.
    // Without a factory extra_ stays null, which setBusy allows for.
    extra_ = extraSection_(true);
    column->addWidget(extra_);
  }
  // The form keeps its height where the page gives it more.
  column->addStretch(1);
}

// isVisibleTo asks whether the row would show if the form did, so the chips are found even while
// the form itself is hidden. The pointers hold only until the next change of the email text, which
// replaces the chips.
std::vector<QPushButton*> RegistrationForm::domainChips() const {
  std::vector<QPushButton*> chips;
  if (domainRow_ == nullptr || !domainScroll_->isVisibleTo(this)) return chips;
  for (auto* chip : domainRow_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) chips.push_back(chip);
  return chips;
}

// Offers one kind of help at a time: a typo correction if there is one, otherwise domains, and
// those only once an "@" has been typed.
void RegistrationForm::showSuggestions() {
  const std::string normalised = normalizeEmailInput(email_->text().toStdString());
  const auto suggestion = suggestEmailCorrection(normalised);
  typoChip_->setVisible(suggestion.has_value());
  if (suggestion) {
    typoChip_->setText(common::viewMessage(this, "account_email_typo_suggestion", {{"email", *suggestion}}));
  }

  // The domain chips are made afresh for each text.
  for (auto* chip : domainRow_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) delete chip;
  std::vector<std::string> domains;
  if (!suggestion && normalised.find('@') != std::string::npos) {
    // The candidates depend on the language and script of the UI; a locale without a script passes
    // an empty one.
    const common::LocaleParts locale = common::parseLocaleName(common::appMessagesOf(this)->localeName());
    domains = emailDomainSuggestions(normalised, emailDomainCandidates(locale.language, locale.script.value_or("")));
  }
  // Deleting the chips leaves the stretch of the last run in the layout. It is removed too, or
  // another one would pile up with each change of the text.
  auto* row = static_cast<QHBoxLayout*>(domainRow_->layout());
  while (row->count() > 0) delete row->takeAt(0);
  const auto& colors = Theme::of(this).colors();
  for (const std::string& domain : domains) {
    auto* chip = new QPushButton(QStringLiteral("@") + QString::fromStdString(domain));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(chipStyle(colors));
    connect(chip, &QPushButton::clicked, this, [this, domain] {
      const QString text = QString::fromStdString(normalizeEmailInput(email_->text().toStdString()));
      const auto at = text.indexOf(QLatin1Char('@'));
      const QString local = at >= 0 ? text.left(at) : text;
      putEmail(local + QLatin1Char('@') + QString::fromStdString(domain));
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  domainScroll_->setVisible(!domains.empty());
  emailInput_->update();
}

// Validates at once, so that an error shown for the old address does not remain beside the new
// one.
void RegistrationForm::putEmail(const QString& email) {
  email_->setText(email);
  validateForm();
}

void RegistrationForm::showNormalisedNotice() {
  if (notice_ == nullptr) return;
  // Restarting the timer keeps the notice up until three seconds after the latest replacement, not
  // the first.
  noticeTimer_.stop();
  notice_->show();
  noticeTimer_.start();
}

bool RegistrationForm::validateForm() {
  bool valid = true;
  // validate() stands before && so that it runs for each field and each can show its error. The
  // other way round, the first bad field would stop the rest from being checked.
  for (FormTextField* field : {username_, email_, password_, confirmation_}) valid = field->validate() && valid;
  return valid;
}

// The text fields are not switched here. submit copies their values before the form becomes busy,
// so later typing does not reach the running request.
void RegistrationForm::setBusy(bool busy) {
  busy_ = busy;
  setPrimaryFormButtonBusy(register_, busy);
  news_->setEnabled(!busy);
  language_->setEnabled(!busy);
  if (extra_ != nullptr) extra_->setEnabled(!busy);
}

// Runs for the button and for a submitted confirmation field alike, so busy_ is tested here and
// does not rest on the button's state.
QCoro::Task<> RegistrationForm::submit() {
  if (username_ == nullptr) co_return;
  // Writes the normalised address back first, so that validation, the confirmation dialog and the
  // request all see the same one.
  email_->setText(QString::fromStdString(normalizeEmailAddress(email_->text().toStdString())));
  if (!validateForm() || busy_) co_return;
  // The username is trimmed and put in lower case, so " Ann " is sent as "ann"; the password goes
  // out exactly as typed.
  SignUpDetails details{.email = email_->text().toStdString(),
                        .password = password_->text().toStdString(),
                        .emailLanguage = language_->currentData().toString().toStdString(),
                        .receiveAppNews = news_->isChecked(),
                        .username = username_->text().trimmed().toLower().toStdString()};

  setBusy(true);
  // The form may be destroyed while the dialog or the request is waiting, so self is tested after
  // each before a member is used.
  QPointer<RegistrationForm> self(this);
  QCoro::Task<bool> asked = showSignUpConfirmDialog(this, QString::fromStdString(details.username),
                                                    QString::fromStdString(details.email));
  const bool confirmed = co_await std::move(asked);
  if (!self) co_return;
  if (!confirmed) {
    setBusy(false);
    co_return;
  }

  AccountService& account = account_;
  std::exception_ptr failure;
  std::optional<CloudUser> user;
  // details is moved into the request and must not be read afterwards. A failure is kept rather
  // than reported in the handler, so that one test of self covers both outcomes.
  try {
    QCoro::Task<std::optional<CloudUser>> request =
        signUp(account, std::move(details), accountSheetProfilePort.get().afterSignIn);
    user = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // The user sees a text looked up in the form's messages, while the log line gets its own
    // wording from accountErrorLogText.
    const std::string text = describeAccountError(
        failure, accountErrorTexts([this](const char* key) { return common::viewMessage(this, key).toStdString(); }));
    platform::logLine("[account] registration failed: " + accountErrorLogText(failure));
    common::showSnackMessage(this, QString::fromStdString(text));
  } else {
    // Without a session the account waits for its address to be verified.
    common::showSnackMessage(
        this, common::viewMessage(this, user ? "account_register_success" : "account_register_pending_verification"));
  }
  // Reached after success and failure alike. The fields keep their contents, so a failed
  // registration can be corrected and sent again.
  setBusy(false);
}

}  // namespace orvane::user_data
