/*
 * Shows a modal notice and records in the preferences that it has been seen.
 * showCameraFirstUseNotice checks the stored flag and the context, opens the sheet that
 * buildNotice makes, waits until it has closed and then sets the flag.
 */
#include "camera/remote/ui/camera_first_use_notice.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "camera/remote/ui/filled_action_style.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::camera {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QWidget* buildNotice(const l10n::cards::Messages& texts, const platform::ui::Theme& theme) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("cameraFirstUseNotice"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(20, 16, 20, 24);
  column->setSpacing(12);
  auto* title = new QLabel(qs(texts.ridizuBetaNoticeTitle()), sheet);
  title->setObjectName(QStringLiteral("cameraFirstUseNoticeTitle"));
  title->setFont(theme.font(1.15, 700));
  column->addWidget(title);
  auto* body = new QLabel(qs(texts.ridizuBetaNoticeBody()), sheet);
  body->setObjectName(QStringLiteral("cameraFirstUseNoticeBody"));
  body->setWordWrap(true);
  column->addWidget(body);
  column->addSpacing(4);
  auto* gotIt = new QPushButton(qs(texts.textGotIt()), sheet);
  gotIt->setObjectName(QStringLiteral("cameraFirstUseNoticeClose"));
  applyFilledActionStyle(*gotIt);
  // The route is looked up on the click, as the sheet belongs to none while it is being built.
  // Removing this very route, instead of popping the top one, leaves a route above it alone, and
  // isActive() makes a second tap during the closing do nothing.
  QObject::connect(gotIt, &QPushButton::clicked, sheet, [sheet] {
    platform::ui::Route* route = platform::ui::Route::of(sheet);
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
  });
  column->addWidget(gotIt);
  return sheet;
}

}  // namespace

QCoro::Task<> showCameraFirstUseNotice(const QWidget* context) {
  platform::Preferences& preferences = platform::Preferences::instance();
  const QPointer<const QWidget> from(context);
  // On a first visit the key has no value yet, which value_or reads as not seen.
  if (preferences.getBool(kCameraFirstUseNoticeShownKey).value_or(false) || !from || !from->isVisible()) co_return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(from));
  const platform::ui::Theme& theme = platform::ui::Theme::of(from);
  // The flag is stored after this await, so if the app ends while the notice is open, it appears
  // again next time. The theme is captured by reference and the texts by copy.
  co_await common::showAdaptiveSheet(from, [texts, &theme] { return buildNotice(texts, theme); });
  // Closed by its button, a tap outside or a drag: seen all the same.
  preferences.setBool(kCameraFirstUseNoticeShownKey, true);
}

}  // namespace orvane::camera
