/*
 * Wraps a content widget in a themed card and shows it as an overlay sheet, handing the sheet's
 * JSON result back to the awaiting caller.
 */
#include "map/selection/ui/camera/camera_sheet_card.h"

#include <QVBoxLayout>

#include "common/widgets/sheets/overlay_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::map {

QWidget* buildCameraSheetCard(QWidget* content, const char* identifier) {
  auto* card = new QWidget;
  card->setObjectName(identifier);
  card->setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 12, 16, 16);
  column->addWidget(content);
  // The style sheet holds fixed colour values, so it is written again on each theme change. In a
  // selector a bare dot starts a class name, so "home.selection" must become "home\.selection" for
  // the rule to match the card's object name.
  platform::ui::Theme::repaintOnChange(card, [card, name = QString(identifier)] {
    const auto& c = platform::ui::Theme::of(card).colors();
    card->setStyleSheet(QString("QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                            .arg(QString(name).replace('.', "\\."), c.surface.name(), c.border.name()));
  });
  return card;
}

QCoro::Task<nlohmann::json> showCameraSheet(const QWidget* context, QWidget* content, const char* identifier) {
  QWidget* card = buildCameraSheetCard(content, identifier);
  nlohmann::json result =
      co_await common::showOverlaySheet(context, card, {.scrollable = false, .modalBarrier = true});
  co_return result;
}

}  // namespace orvane::map
