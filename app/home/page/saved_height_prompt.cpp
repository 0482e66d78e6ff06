/*
 * Lets the user choose between a saved and the current camera height and hands the choice back to
 * a coroutine. askSavedHeight shows the widget in a bottom sheet and waits for it. A click on
 * either button removes the widget's route with a bool as the result, which comes back as the
 * sheet's JSON answer. An answer that is not a bool becomes an empty optional, so a dismissal
 * stays distinct from keeping the current height.
 */
#include "home/page/saved_height_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

QLabel* label(const QString& text, QWidget* parent, double size, int weight, QColor color) {
  auto* view = new QLabel(text, parent);
  view->setWordWrap(true);
  view->setFont(platform::ui::Theme::of(parent).font(size, weight));
  QPalette palette = view->palette();
  palette.setColor(QPalette::WindowText, color);
  view->setPalette(palette);
  return view;
}

QPushButton* button(const QString& text, bool filled, QWidget* parent) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* view = new QPushButton(text, parent);
  view->setCursor(Qt::PointingHandCursor);
  view->setFont(platform::ui::Theme::of(parent).font(1.0, 600));
  // HexArgb writes the alpha as well: transparent becomes #00000000, while the plain name would
  // drop the alpha and give opaque black. The border is in the accent colour in both styles, so
  // filled and unfilled buttons have the same outer size.
  view->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:10px;padding:9px 16px;}")
          .arg((filled ? colors.accent : QColor(Qt::transparent)).name(QColor::HexArgb),
               (filled ? colors.accentInk : colors.accent).name(QColor::HexArgb),
               colors.accent.name(QColor::HexArgb)));
  return view;
}

}  // namespace

SavedHeightPrompt::SavedHeightPrompt(const QWidget* messagesFrom, double savedHeight, double currentHeight,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("savedHeightPrompt"));
  const auto& colors = platform::ui::Theme::of(this).colors();
  // Formatted once, so the body text and the button labels show the same figures.
  const std::string saved = common::formatHeightPrecise(savedHeight);
  const std::string current = common::formatHeightPrecise(currentHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(12);
  column->addWidget(label(common::viewMessage(messagesFrom, "hmpin_saved_height_title"), this, 1.2, 700, colors.text));
  column->addWidget(label(common::viewMessage(messagesFrom, "hmpin_saved_height_body",
                                              {{"saved", saved}, {"current", current}}),
                          this, 1.0, 400, colors.dimText));
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  keep_ = button(common::viewMessage(messagesFrom, "hmpin_saved_height_keep", {{"current", current}}), false, this);
  keep_->setObjectName(QStringLiteral("keep"));
  use_ = button(common::viewMessage(messagesFrom, "hmpin_saved_height_use", {{"saved", saved}}), true, this);
  use_->setObjectName(QStringLiteral("use"));
  row->addWidget(keep_, 1);
  row->addWidget(use_, 1);
  column->addLayout(row);
  // The route is looked up at the click because the builder in askSavedHeight constructs the
  // widget without a parent, before it can belong to a route.
  const auto close = [this](bool useSaved) {
    platform::ui::Route* route = platform::ui::Route::of(this);
    // Once the route is no longer active, a further click does nothing instead of removing it
    // again.
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, useSaved);
  };
  connect(keep_, &QPushButton::clicked, this, [close] { close(false); });
  connect(use_, &QPushButton::clicked, this, [close] { close(true); });
}

QCoro::Task<std::optional<bool>> askSavedHeight(const QWidget* context, double savedHeight, double currentHeight) {
  common::SheetBuilder builder = [context, savedHeight, currentHeight] {
    return new SavedHeightPrompt(context, savedHeight, currentHeight);
  };
  QCoro::Task<nlohmann::json> showing = common::showAppBottomSheet(context, std::move(builder));
  const nlohmann::json answer = co_await showing;
  // Must come before get<bool>(), which throws on a JSON null or any other type.
  if (!answer.is_boolean()) co_return std::nullopt;
  co_return answer.get<bool>();
}

}  // namespace orvane::home
