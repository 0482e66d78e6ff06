/*
 * Gathers the texts, colours, locales and key count the account page shows into one value, and
 * answers two language questions from it. buildAccountPageConfig reads the view's messages and
 * theme, then two optional ports; a port function left empty leaves its member at the default. The
 * two methods work on the emailLanguages list filled there: languageName turns a tag into a
 * display name, and resolveEmailLanguage picks the tag to use, with deviceLocale or uiLocale as
 * the fallback.
 */
#include "user_data/account_page/account_page_config.h"

#include <QWidget>
#include <algorithm>
#include <optional>

#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"
#include "user_data/account_page/ports.h"

namespace orvane::user_data {

QString AccountPageConfig::languageName(const std::string& tag) const {
  // Compares whole tags, not the entries' language codes. "de_AT" fails at first, is cut to "de"
  // and takes the name of the entry tagged "de"; in a list with "pt_BR" but no "pt", "pt_PT" finds
  // nothing twice and is shown as it stands.
  const auto named = [this](const std::string& wanted) {
    return std::find_if(emailLanguages.begin(), emailLanguages.end(),
                        [&](const EmailLanguage& language) { return language.tag == wanted; });
  };
  auto found = named(tag);
  // A stored "iw" or "de_AT" still has a name: that of its language's entry.
  if (found == emailLanguages.end()) found = named(common::canonicalLanguageCode(common::parseLocaleName(tag).language));
  return QString::fromStdString(found == emailLanguages.end() ? tag : found->nativeName);
}

// With an empty list a stored "fr" stays "fr" and a missing one becomes uiLocale. Once the list
// has entries, deviceLocale decides the fallback and uiLocale plays no part.
std::string AccountPageConfig::resolveEmailLanguage(const std::optional<std::string>& stored) const {
  // Without the application's locales nothing is known to be unsupported.
  if (emailLanguages.empty()) return stored.value_or(uiLocale);
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  return user_data::resolveEmailLanguage(stored, deviceLocale, emailLanguages);
}

AccountPageConfig buildAccountPageConfig(const QWidget* context) {
  // Holds the bare `context` pointer, so it must not be kept beyond this call.
  const auto text = [context](const char* key) { return common::viewMessage(context, key); };
  AccountPageConfig config;
  AccountStrings& s = config.strings;
  s.title = text("account_title");
  s.loginMode = text("account_login_action");
  s.registerMode = text("account_register_action");
  s.loginDescription = text("account_login_description");
  s.registerDescription = text("account_register_description");
  s.changeUsername = text("account_change_username_action");
  s.changeEmail = text("account_change_email_action");
  s.logout = text("account_logout_action");
  s.deleteAccount = text("account_delete_action");
  s.required = text("text_required");
  s.receiveAppNews = text("account_receive_app_news_label");
  s.emailLanguageLabel = text("account_preferred_language_label");
  s.emailLanguageHint = text("account_preferred_language_hint");
  s.usernameLabel = text("account_username_label");
  s.saveUsername = text("account_save_username_action");
  s.emailLabel = text("text_email");
  s.emailVerificationHint = text("account_email_verification_hint");
  s.saveEmail = text("account_save_email_action");
  s.forgotPassword = text("account_forgot_password_action");
  s.resetIdentifierHint = text("account_reset_identifier_hint");
  s.resetIdentifierLabel = text("account_reset_identifier_label");
  s.sendReset = text("account_send_reset_action");
  s.resetSignInHint = text("account_password_reset_sign_in_hint");
  s.done = text("action_done");
  // The sent notice is formatted in the language the page opened in, even
  // when the view that asks for it has gone.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appMessagesOf(context);
  // Shares ownership of the messages and captures nothing of `context`, so it can still run after
  // that widget is destroyed.
  s.resetSentTo = [messages](const std::string& username, const std::string& email) {
    return QString::fromStdString(
        messages->formatMessage("account_password_reset_sent_to", {{"username", username}, {"email", email}}));
  };

  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  // Designated initialisers must follow the member order of AccountPalette. The colours are
  // copies, so a later theme change does not reach a configuration already built.
  config.palette = AccountPalette{.pageBackground = colors.background,
                                  .raisedSurface = colors.surfaceAlt,
                                  .cardFill = colors.surface,
                                  .primaryText = colors.text,
                                  .secondaryText = colors.dimText,
                                  .outline = colors.border,
                                  .accent = colors.accent,
                                  .positive = colors.statusGood,
                                  .error = colors.statusBad};

  const AccountPageLocalesPort& locales = accountPageLocalesPort.get();
  // Without this function the list stays empty, which makes resolveEmailLanguage keep the stored
  // tag.
  if (locales.emailLanguages) config.emailLanguages = locales.emailLanguages();
  if (locales.deviceLocale) config.deviceLocale = locales.deviceLocale();
  config.uiLocale = messages->localeName();
  // The configuration keeps a plain pointer it does not own; the notifier must live as long as a
  // page follows it.
  if (const AccountPageCredentialsPort& credentials = accountPageCredentialsPort.get(); credentials.syncedKeyCount) {
    config.syncedKeyCount = credentials.syncedKeyCount();
  }
  return config;
}

}  // namespace orvane::user_data
