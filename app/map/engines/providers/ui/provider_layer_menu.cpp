/*
 * Turns a tile provider's style family into a button with a menu of tick boxes and keeps both in
 * step with the credentials store. The options are worked out once, in the constructor, while the
 * chosen set is read from the store whenever it is needed, so the widget holds no copy that could
 * go stale. A click on a box goes through setOptionChosen(), which writes the new set to the
 * store. The store listener then runs refresh(), which redraws the button and sets the ticks
 * again.
 */
#include "map/engines/providers/ui/provider_layer_menu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "map/engines/core/style_display_name.h"
#include "map/engines/providers/core/provider_style_choices.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// Minimum menu width for when the button reports no width of its own.
constexpr int kUnboundedEntryWidth = 280;

// The MapTiler and Thunderforest lookups may have no label for a style, and the style id then
// stands in for it. A provider not named here gets the China labels.
std::string layerLabel(const StyleLabelMessages& messages, const std::string& providerId, HomeMapStyle style) {
  if (providerId == "google_china_tiles") return googleStyleLabel(messages, style);
  if (providerId == "maptiler") return maptilerStyleLabel(messages, style).value_or(std::string(styleId(style)));
  if (providerId == "thunderforest") {
    return thunderforestStyleLabel(messages, style).value_or(std::string(styleId(style)));
  }
  return chinaStyleLabel(messages, style);
}

// The styles whose layers the user may switch off one by one, in order.
std::vector<HomeMapStyle> layerStyles(std::string_view providerId) {
  for (const TileStyleFamily& family : tileStyleFamilies()) {
    if (family.providerId == providerId) return family.styles;
  }
  return {};
}

}  // namespace

// The labels are plain strings in the language in force at the call. A provider without a style
// family gets an empty list.
std::vector<ProviderLayerOption> providerLayerOptions(const QWidget* context, const std::string& providerId) {
  const StyleLabelMessages messages = [context](std::string_view key) {
    return common::viewMessage(context, key).toStdString();
  };
  std::vector<ProviderLayerOption> options;
  for (const HomeMapStyle style : layerStyles(providerId)) {
    options.push_back({std::string(styleId(style)), QString::fromStdString(layerLabel(messages, providerId, style))});
  }
  return options;
}

ProviderLayerMenu::ProviderLayerMenu(ProviderCredentialsStore& store, std::string providerId, QWidget* parent)
    : QWidget(parent), store_(store), providerId_(std::move(providerId)) {
  setObjectName("providerLayerMenu");
  options_ = providerLayerOptions(this, providerId_);
  auto* column = new QHBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // With no option or just one there is nothing to choose, so the constructor stops before it
  // makes the button, the menu and the listener. button() and menu() then stay null, and
  // refresh(), which uses both, must not be called.
  if (options_.size() < 2) {
    hide();
    return;
  }
  button_ = new QPushButton(this);
  button_->setObjectName("layerMenuButton");
  button_->setCursor(Qt::PointingHandCursor);
  button_->setMinimumHeight(36);
  auto* inside = new QHBoxLayout(button_);
  inside->setContentsMargins(12, 0, 8, 0);
  buttonText_ = new QLabel(button_);
  // The labels lie on top of the button, so they let mouse events through to it.
  buttonText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  arrow_ = new QLabel(button_);
  arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  inside->addWidget(buttonText_, 1);
  inside->addWidget(arrow_);
  column->addWidget(button_, 1);

  menu_ = new QMenu(button_);
  menu_->setObjectName("layerMenu");
  for (const ProviderLayerOption& option : options_) {
    // A click on a widget inside a QWidgetAction is handled by that widget and does not trigger
    // the action, which is what keeps the menu open. The action takes ownership of the box, hence
    // no parent here.
    auto* entry = new QWidgetAction(menu_);
    auto* box = new QCheckBox(option.label);
    // The name carries the option id, and refresh() cuts the prefix off again to get it back, so
    // both places must use the same prefix.
    box->setObjectName(QString::fromStdString("layerOption_" + option.id));
    box->setContentsMargins(12, 6, 12, 6);
    entry->setDefaultWidget(box);
    // clicked() comes from the user and not from setChecked(), so the ticks that refresh() sets
    // are not written back to the store.
    QObject::connect(box, &QCheckBox::clicked, this, [this, id = option.id](bool on) { setOptionChosen(id, on); });
    menu_->addAction(entry);
  }
  // A press on the button while the menu is open closes it (the press
  // outside the menu does) and must not open it again.
  button_->setMenu(menu_);
  QObject::connect(menu_, &QMenu::aboutToShow, this, [this] {
    const int width = button_->width() > 0 ? button_->width() : kUnboundedEntryWidth;
    menu_->setMinimumWidth(width);
  });
  storeListener_ = store_.addListener([this] { refresh(); });
  refresh();
}

ProviderLayerMenu::~ProviderLayerMenu() = default;

// Walks the family instead of the stored list, so the result has the family's order and leaves out
// stored ids the family does not have.
std::vector<std::string> ProviderLayerMenu::chosenIds() const {
  const auto stored = store_.providerLayers(providerId_);
  std::vector<std::string> chosen;
  for (const HomeMapStyle style : layerStyles(providerId_)) {
    if (isStyleChosen(stored, style)) chosen.emplace_back(styleId(style));
  }
  return chosen;
}

// With options a, b, c and a, c chosen, ticking b gives a, c, b, which the second loop puts back
// in order as a, b, c. That loop also drops an id that is no option. Clearing the last ticked one
// hands the store an empty list.
void ProviderLayerMenu::setOptionChosen(const std::string& id, bool chosen) {
  std::vector<std::string> ids = chosenIds();
  const auto at = std::find(ids.begin(), ids.end(), id);
  if (chosen && at == ids.end()) ids.push_back(id);
  if (!chosen && at != ids.end()) ids.erase(at);
  // Kept in the order of the options.
  std::vector<std::string> ordered;
  for (const ProviderLayerOption& option : options_) {
    if (std::find(ids.begin(), ids.end(), option.id) != ids.end()) ordered.push_back(option.id);
  }
  store_.setProviderLayers(providerId_, ordered);
}

void ProviderLayerMenu::refresh() {
  const std::vector<std::string> chosen = chosenIds();
  const auto& colors = Theme::of(this).colors();
  // Comparing the counts is enough, because both lists come from the same family: 3 of 3 reads as
  // all, 1 of 3 as a partial choice in the accent colour.
  const bool all = chosen.size() == options_.size();
  buttonText_->setText(all ? common::viewMessage(this, "cred_layers_all")
                           : common::viewMessage(this, "cred_layers_count",
                                                 {{"selected", static_cast<std::int64_t>(chosen.size())},
                                                  {"total", static_cast<std::int64_t>(options_.size())}}));
  buttonText_->setFont(Theme::of(this).font(1.0, all ? 400 : 600));
  buttonText_->setStyleSheet(
      QStringLiteral("color:%1").arg((all ? colors.text : colors.accent).name(QColor::HexArgb)));
  arrow_->setPixmap(platform::ui::materialIconPixmap("arrow_drop_down", all ? colors.dimText : colors.accent, 18,
                                                     devicePixelRatioF()));
  button_->setProperty("partial", !all);
  button_->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:10px}"
                     "QPushButton::menu-indicator{image:none;width:0}")
          .arg((all ? colors.surfaceAlt : platform::ui::withAlpha(colors.accent, 0.12)).name(QColor::HexArgb),
               (all ? colors.border : colors.accent).name(QColor::HexArgb)));
  for (QAction* action : menu_->actions()) {
    // The casts hold because the constructor puts nothing but QWidgetActions with a QCheckBox in
    // this menu. A separator or a plain action added there would break them.
    auto* entry = static_cast<QWidgetAction*>(action);
    auto* box = static_cast<QCheckBox*>(entry->defaultWidget());
    const std::string id = box->objectName().toStdString().substr(std::string("layerOption_").size());
    const QSignalBlocker quiet(box);
    box->setChecked(std::find(chosen.begin(), chosen.end(), id) != chosen.end());
  }
}

}  // namespace orvane::map
