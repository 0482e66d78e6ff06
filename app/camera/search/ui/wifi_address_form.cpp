#include "camera/search/ui/wifi_address_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "camera/search/core/ipv4_address_formatter.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kIconSize = 20;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// An outlined field of 4 px corners: the icon in front, the label above the
// text, and an optional button at its end.
QWidget* outlinedField(QWidget* parent, const char* name, const char* icon, const QString& label, QLineEdit* edit,
                       QToolButton* end) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  auto* box = new QFrame(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  box->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 4px; }")
                         .arg(box->objectName(), colors.border.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 6, 6, 6);
  row->setSpacing(10);
  auto* front = new QLabel(box);
  front->setPixmap(platform::ui::materialIconPixmap(icon, colors.dimText, kIconSize, box->devicePixelRatioF()));
  row->addWidget(front);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  auto* caption = new QLabel(label, box);
  caption->setFont(theme.font(0.8));
  QPalette captionColours = caption->palette();
  captionColours.setColor(QPalette::WindowText, colors.dimText);
  caption->setPalette(captionColours);
  column->addWidget(caption);
  edit->setParent(box);
  edit->setFrame(false);
  edit->setStyleSheet(QStringLiteral("background: transparent;"));
  column->addWidget(edit);
  row->addLayout(column, 1);
  if (end != nullptr) {
    end->setParent(box);
    end->setAutoRaise(true);
    end->setCursor(Qt::PointingHandCursor);
    row->addWidget(end);
  }
  return box;
}

}  // namespace

WifiAddressForm::WifiAddressForm(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("wifiAddressForm"));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const l10n::viviz::Messages appTexts(*common::appMessagesOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  showPasswordTip_ = qs(appTexts.ridizuShowPassword());
  hidePasswordTip_ = qs(appTexts.ridizuHidePassword());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  address_ = new QLineEdit;
  address_->setObjectName(QStringLiteral("wifiAddressField"));
  address_->setPlaceholderText(qs(texts.ridizuManualIpHint()));
  // Digits and dots; the formatter drops anything else.
  address_->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
  address_->setText(QString::fromLatin1(kWifiAddressInitialText));
  address_->setCursorPosition(static_cast<int>(address_->text().size()));
  QObject::connect(address_, &QLineEdit::textEdited, this, [this](const QString& text) { addressEdited(text); });
  QObject::connect(address_, &QLineEdit::returnPressed, this, [this] { actions_.submit(); });
  hideKeyboard_ = new QToolButton;
  hideKeyboard_->setObjectName(QStringLiteral("wifiHideKeyboardButton"));
  hideKeyboard_->setIcon(platform::ui::materialQIcon("keyboard_hide", colors.dimText, kIconSize));
  hideKeyboard_->setToolTip(qs(texts.ridizuHideKeyboard()));
  QObject::connect(hideKeyboard_, &QToolButton::clicked, this, [this] { actions_.hideKeyboard(); });
  column->addWidget(
      outlinedField(this, "wifiAddressBox", "wifi", qs(texts.ridizuManualIpLabel()), address_, hideKeyboard_));

  authentication_ = new QCheckBox(qs(texts.ridizuAccessAuth()), this);
  authentication_->setObjectName(QStringLiteral("wifiAuthenticationBox"));
  authentication_->setCursor(Qt::PointingHandCursor);
  QObject::connect(authentication_, &QCheckBox::toggled, this,
                   [this](bool ticked) { actions_.setNeedAuthentication(ticked); });
  column->addWidget(authentication_);

  user_ = new QLineEdit;
  user_->setObjectName(QStringLiteral("wifiUserField"));
  // The keyboard's next action.
  QObject::connect(user_, &QLineEdit::returnPressed, this, [this] { password_->setFocus(); });
  userBox_ = outlinedField(this, "wifiUserBox", "person", qs(texts.ridizuAccessAuthUser()), user_, nullptr);
  column->addWidget(userBox_);

  password_ = new QLineEdit;
  password_->setObjectName(QStringLiteral("wifiPasswordField"));
  QObject::connect(password_, &QLineEdit::returnPressed, this, [this] { actions_.submit(); });
  eye_ = new QToolButton;
  eye_->setObjectName(QStringLiteral("wifiPasswordEye"));
  QObject::connect(eye_, &QToolButton::clicked, this, [this] { actions_.flipPasswordVisible(); });
  passwordBox_ = outlinedField(this, "wifiPasswordBox", "password", qs(texts.textPassword()), password_, eye_);
  column->addWidget(passwordBox_);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("wifiStatusLine"));
  status_->setAlignment(Qt::AlignCenter);
  status_->setWordWrap(true);
  column->addWidget(status_);
  column->addStretch(1);
  showState({});
}

void WifiAddressForm::showState(const WifiAddressSheetState& state) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const bool idle = !state.busy;
  address_->setEnabled(idle);
  hideKeyboard_->setEnabled(idle);
  {
    // The box follows the state, not the other way round.
    const QSignalBlocker quiet(authentication_);
    authentication_->setChecked(state.needAuthentication);
  }
  authentication_->setEnabled(idle);
  userBox_->setVisible(state.needAuthentication);
  passwordBox_->setVisible(state.needAuthentication);
  user_->setEnabled(idle);
  password_->setEnabled(idle);
  eye_->setEnabled(idle);
  password_->setEchoMode(state.passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
  eye_->setIcon(
      platform::ui::materialQIcon(state.passwordVisible ? "visibility_off" : "visibility", colors.dimText, kIconSize));
  eye_->setToolTip(state.passwordVisible ? hidePasswordTip_ : showPasswordTip_);
  status_->setVisible(state.statusText.has_value());
  status_->setText(state.statusText ? qs(*state.statusText) : QString());
  QPalette statusColours = status_->palette();
  statusColours.setColor(QPalette::WindowText, state.busy ? colors.text : colors.statusCaution);
  status_->setPalette(statusColours);
}

ManualAddressEntry WifiAddressForm::entry(const WifiAddressSheetState& state) const {
  return {.address = address_->text().toStdString(),
          .needAuthentication = state.needAuthentication,
          .user = user_->text().toStdString(),
          .password = password_->text().toStdString()};
}

void WifiAddressForm::addressEdited(const QString& text) {
  const TextEntryEdit shaped = Ipv4AddressFormatter().format(
      {.text = text.toStdString(), .cursor = static_cast<std::size_t>(address_->cursorPosition())});
  const QString shown = QString::fromStdString(shaped.text);
  if (shown != text) address_->setText(shown);
  address_->setCursorPosition(static_cast<int>(shaped.cursor));
}

}  // namespace orvane::camera
