/*
 * Builds the panel shown in place of the Korean map: a wrapped message, a button to the
 * credentials and, when the state says the load failed, a retry button. The state is fixed at
 * construction, and messageKey derives from it the one message that applies. updateTexts turns
 * that key into text, with an English fallback for each key. Because the lookups start from the
 * widget's place in the window, the texts are set once in the constructor and again on each show.
 */
#include "map/engines/korean_map_notice.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/view_texts.h"
#include "map/engines/ports.h"
#include "map/state/map_popup_overlay.h"

namespace orvane::map {
namespace {

// The English texts stand in where no messages are provided (tests of the
// panel alone).
QString withProvider(const QWidget* view, const std::string& key, const QString& provider, const QString& english) {
  // The lookup starts at the view and can find nothing while the panel has no parent that provides
  // messages. A key unknown to the messages ends in the same English text, with the provider's
  // name put in for the placeholder.
  const auto* scope = common::LocalizationScope::nearest(view);
  if (scope == nullptr || !scope->viviz()) return QString(english).replace(QLatin1String("{provider}"), provider);
  try {
    return QString::fromStdString(
        scope->viviz()->formatMessage(key, {{"provider", common::MessageArgument(provider.toStdString())}}));
  } catch (const std::out_of_range&) {
    return QString(english).replace(QLatin1String("{provider}"), provider);
  }
}

}  // namespace

KoreanMapNotice::KoreanMapNotice(State state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), text_(new QLabel(this)), credentials_(new QPushButton(this)) {
  setObjectName("korean_map_notice");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // This stretch and the one added last share the free height, which keeps the content in the
  // middle. The retry button therefore has to go in before the second one.
  column->addStretch();
  text_->setObjectName("korean_map_notice_text");
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  column->addWidget(text_);
  column->addSpacing(16);
  credentials_->setObjectName("korean_map_notice_credentials");
  credentials_->setFlat(true);
  credentials_->setCursor(Qt::PointingHandCursor);
  column->addWidget(credentials_, 0, Qt::AlignHCenter);
  connect(credentials_, &QPushButton::clicked, this, [this] {
    dismissMapPopupOverlay();
    // The port's function may be unset; a click then only dismisses the overlay.
    if (const auto& open = mapEnginesShellPort.get().openProviderCredentials) open(this, state_.providerId, "map");
  });
  if (state_.loadFailed) {
    retry_ = new QPushButton(this);
    retry_->setObjectName("korean_map_notice_retry");
    retry_->setFlat(true);
    retry_->setCursor(Qt::PointingHandCursor);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    connect(retry_, &QPushButton::clicked, this, [this] {
      // onRetry is empty by default, and calling an empty std::function would throw.
      if (state_.onRetry) state_.onRetry();
    });
  }
  column->addStretch();
  // All the widgets exist by now, retry_ included if there is one, so each gets its text.
  updateTexts();
}

// The order decides when several flags are set: with keyRejected and loadFailed both true the text
// speaks of the rejected key, while the retry button is still there.
std::string KoreanMapNotice::messageKey() const {
  if (state_.keyRejected) return "korea_map_key_rejected_body";
  if (state_.quotaReached) return "korea_map_quota_body";
  if (state_.loadFailed) return "korea_map_load_error";
  return "korea_map_setup";
}

void KoreanMapNotice::showEvent(QShowEvent* event) {
  // The messages above the panel are known once it sits in the window.
  updateTexts();
  QWidget::showEvent(event);
}

void KoreanMapNotice::updateTexts() {
  const QString provider = common::appText(this, "korea_map_kakao", QStringLiteral("KakaoMap"));
  const std::string key = messageKey();
  if (key == "korea_map_key_rejected_body") {
    text_->setText(withProvider(
        this, key, provider,
        QStringLiteral("{provider} rejected the map API key, or the key is no longer available. Register your own key "
                       "with {provider}, enter it in Map Credentials, and make sure the provider is enabled and this "
                       "app's web domain is registered for the key.")));
  } else if (key == "korea_map_quota_body") {
    text_->setText(withProvider(
        this, key, provider,
        QStringLiteral("{provider} has reached the usage limit for the current API key. Register your own key with the "
                       "provider and enter it in Map Credentials to continue. If you already use your own key, check "
                       "its usage quota.")));
  } else if (key == "korea_map_load_error") {
    text_->setText(common::appText(this, key,
                                   QStringLiteral("The Korean map could not load. Check the API key, allowed website "
                                                  "domain, and connection, then retry.")));
  } else {
    text_->setText(common::appText(
        this, key,
        QStringLiteral("Register your own map API key and enter it in Map Credentials to use detailed Korean maps.")));
  }
  credentials_->setText(common::appText(this, "korea_map_credentials", QStringLiteral("Map Credentials")));
  if (retry_) retry_->setText(common::cardsText(this, "action_retry", QStringLiteral("Retry")));
}

}  // namespace orvane::map
