#include "user_data/account/ui/sign_in_methods_section.h"

#include <QVBoxLayout>
#include <QWidget>

#include "user_data/account/ui/account_setup_card.h"
#include "user_data/account/ui/linked_identities_section.h"

namespace orvane::user_data {

QWidget* buildSignInMethodsSection(AccountService& account, bool enabled) {
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("signInMethods"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new LinkedIdentitiesSection(account, enabled));
  // Signed out the card stays empty: it asks nothing without a session.
  column->addWidget(new AccountSetupCard(account, enabled));
  return section;
}

}  // namespace orvane::user_data
