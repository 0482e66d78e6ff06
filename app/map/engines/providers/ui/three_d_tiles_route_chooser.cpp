/*
 * Shows two chips for the source of the 3D tiles and a help button that explains the second one. A
 * tap does not select a chip: it only reports the chip's id through the callback, and the
 * selection changes when the owner calls setRoute(). The explanation is a coroutine that builds a
 * sheet from texts and colours read beforehand and then waits for the sheet to go.
 */
#include "map/engines/providers/ui/three_d_tiles_route_chooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// These ids serve as the value handed to onChoose, as the text setRoute() compares with and as the
// end of the chips' object names, so a change here reaches all three.
constexpr const char* kWorldRoute = "google_3d_tiles";
constexpr const char* kEeaRoute = "cesium_ion";

QPushButton* routeChip(const QString& label, const char* id, QWidget* parent) {
  auto* chip = new QPushButton(label, parent);
  chip->setObjectName(QStringLiteral("routeChip_") + QString::fromLatin1(id));
  chip->setCheckable(true);
  // The section decides the selection; a tap must not toggle it by itself.
  chip->setAutoExclusive(false);
  const Theme& theme = Theme::of(parent);
  // The checked fill is the accent with its brightness divided by 3.2, so an HSV value of 240
  // becomes 75. That leaves the text and border, which use the plain accent, readable on top.
  chip->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:5px 14px;color:%2;"
                                     "background:transparent}"
                                     "QPushButton:checked{border-color:%3;background:%4;color:%3}")
                          .arg(theme.colors().border.name(), theme.colors().text.name(), theme.colors().accent.name(),
                               theme.colors().accent.darker(320).name()));
  return chip;
}

}  // namespace

ThreeDTilesRouteChooser::ThreeDTilesRouteChooser(std::function<void(const std::string& providerId)> onChoose,
                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("threeDTilesRouteChooser"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  world_ = routeChip(common::viewMessage(this, "cred_g3d_route_rest"), kWorldRoute, this);
  eea_ = routeChip(common::viewMessage(this, "cred_g3d_route_eea"), kEeaRoute, this);
  help_ = new QToolButton(this);
  help_->setObjectName(QStringLiteral("eeaRouteHelp"));
  help_->setAutoRaise(true);
  help_->setIcon(platform::ui::materialQIcon("help_outline", Theme::of(this).colors().dimText, 20));
  help_->setIconSize(QSize(20, 20));
  help_->setToolTip(common::viewMessage(this, "cred_g3d_eea_why_title"));
  row->addWidget(world_);
  row->addWidget(eea_);
  row->addWidget(help_);
  row->addStretch(1);
  for (const auto& entry : {std::pair{world_, kWorldRoute}, std::pair{eea_, kEeaRoute}}) {
    QPushButton* chip = entry.first;
    const char* id = entry.second;
    // Qt has already flipped a checkable button when clicked arrives, so the handler flips it
    // back: an unselected chip goes from off to on and to off again before the callback runs.
    // setChecked() does not emit clicked, so this cannot call itself. The id and chip are captured
    // by value because the loop's entry is gone by the time of a tap.
    connect(chip, &QPushButton::clicked, this, [onChoose, id, chip] {
      // Keep the shown selection until the store's answer sets the route.
      chip->setChecked(!chip->isChecked());
      // An empty callback is allowed; calling an empty std::function would throw.
      if (onChoose) onChoose(id);
    });
  }
  connect(help_, &QToolButton::clicked, this, [this] {
    // The pointer is passed as a parameter, not captured, because the lambda object dies at the
    // end of this statement while its coroutine may still be suspended. Parameters are copied into
    // the coroutine's own frame and stay valid.
    platform::runDetached([](QPointer<ThreeDTilesRouteChooser> self) -> QCoro::Task<> {
      if (self) co_await showEeaRouteExplanation(self);
    }(QPointer(this)));
  });
}

void ThreeDTilesRouteChooser::setRoute(std::string_view route) {
  // Both chips are set on each call, which keeps at most one selected without a button group. The
  // comparison is by content, and no clicked signal follows, so onChoose is not called back.
  world_->setChecked(route == kWorldRoute);
  eea_->setChecked(route == kEeaRoute);
}

QCoro::Task<> showEeaRouteExplanation(const QWidget* context) {
  // Texts and colours are copied out before the wait, and the builder below captures them by
  // value. Building the sheet therefore needs neither the context widget nor the theme reference.
  const QString title = common::viewMessage(context, "cred_g3d_eea_why_title");
  const QString body = common::viewMessage(context, "cred_g3d_eea_why_body");
  const QString learnMore = common::viewMessage(context, "cred_learn_more");
  const QString close = common::viewMessage(context, "action_close");
  const Theme& theme = Theme::of(context);
  const QColor background = theme.colors().background;
  const QColor textColour = theme.colors().text;
  const QColor dim = theme.colors().dimText;
  co_await common::showAdaptiveSheet(context, [=]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("eeaRouteExplanation"));
    // A plain widget paints its palette's Window colour only with this switched on.
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, background);
    sheet->setPalette(palette);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(12);
    auto* heading = new QLabel(title, sheet);
    QFont font = heading->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color:%1").arg(textColour.name()));
    column->addWidget(heading);
    // Rich text carries the line height of 1.45 the body is set at.
    auto* text = new QLabel(QStringLiteral("<p style=\"line-height:145%\">%1</p>").arg(body.toHtmlEscaped()), sheet);
    text->setObjectName(QStringLiteral("eeaRouteExplanationBody"));
    // The body was escaped before it went into the paragraph markup, so a "<" or "&" in a
    // translation shows as text.
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color:%1").arg(dim.name()));
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* learn = new QPushButton(learnMore, sheet);
    learn->setObjectName(QStringLiteral("eeaRouteLearnMore"));
    learn->setFlat(true);
    QObject::connect(learn, &QPushButton::clicked, sheet,
                     [] { platform::services::openExternalUrl(kEeaMapTilesNoticeUrl, "_blank"); });
    buttons->addWidget(learn);
    auto* closeButton = new QPushButton(close, sheet);
    closeButton->setObjectName(QStringLiteral("eeaRouteClose"));
    closeButton->setDefault(true);
    // Close removes the route that holds this sheet, not whichever route is on top. The isActive()
    // check makes a further click harmless once that route has left the navigator.
    QObject::connect(closeButton, &QPushButton::clicked, sheet, [sheet] {
      platform::ui::Route* route = platform::ui::Route::of(sheet);
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
    });
    buttons->addWidget(closeButton);
    column->addLayout(buttons);
    return sheet;
  });
}

}  // namespace orvane::map
