/*
 * Builds one category of the provider page and keeps it in step with the credentials store. The
 * constructor lays out title, description, the picker or route chooser where the category has one,
 * and a card for each provider, then calls refresh(). The picker and the chooser only write the
 * choice to the store; what is shown is read back from there in refresh(). No control here calls
 * refresh() itself, so the owner must do so when the store or the focus changes.
 */
#include "map/engines/providers/ui/provider_category_section.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "common/widgets/settings/auto_ground_toggle.h"
#include "map/engines/google_3d_auto_ground.h"
#include "map/engines/providers/core/provider_texts.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/engines/providers/ui/provider_credential_card.h"
#include "map/engines/providers/ui/three_d_tiles_route_chooser.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(view, key, arguments);
}
QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* paragraph(const QString& content, double size, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(size));
  label->setStyleSheet(QStringLiteral("color:%1").arg(colour.name()));
  return label;
}

// Uses the translation when the catalogue label has a message key, else the label as it stands.
QString choiceLabel(const QWidget* view, const ElevationSourceChoice& choice) {
  const auto key = elevationChoiceLabelKey(choice.label);
  return key ? text(view, *key) : q(choice.label);
}

}  // namespace

// The result doubles as a provider id: isProviderVisible compares it directly with the ids of the
// cards.
std::string threeDTilesRouteOf(const ProviderCredentialsStore& store) {
  // Any stored choice other than Cesium ion routes through Google.
  return preferredThreeDTilesProvider(threeDTilesCredentialsOf(store)) == "cesium_ion" ? "cesium_ion"
                                                                                        : "google_3d_tiles";
}

// Store and category are kept by reference, and each card gets a pointer to its provider inside
// the category, so both must outlive the section.
ProviderCategorySection::ProviderCategorySection(ProviderCredentialsStore& store,
                                                 const ProviderServiceCategory& category, FocusRule focusRule,
                                                 std::function<void()> clearFocus, bool showChinaRegion,
                                                 QWidget* parent)
    : QWidget(parent),
      store_(store),
      category_(category),
      focusRule_(std::move(focusRule)),
      clearFocus_(std::move(clearFocus)),
      showChinaRegion_(showChinaRegion) {
  setObjectName(q("categorySection_" + category.id));
  const Theme& theme = Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(0);
  const auto titleKey = categoryTitleKey(category.id);
  auto* title = new QLabel(titleKey ? text(this, *titleKey) : q(category.label), this);
  title->setObjectName("sectionTitle");
  title->setFont(theme.font(1.1, 700));
  column->addWidget(title);
  const auto descriptionKey = categoryDescriptionKey(category.id);
  column->addWidget(paragraph(descriptionKey ? text(this, *descriptionKey).trimmed() : q(category.description), 0.9,
                              theme.colors().dimText, this));
  // buildElevationPicker dereferences the options without a test; this condition is what makes
  // that valid.
  if (category.options) {
    column->addSpacing(14);
    buildElevationPicker(column);
  }
  if (category.id == "google_3d_tiles") {
    column->addSpacing(14);
    buildThreeDTilesRoute(column);
  }
  column->addSpacing(4);
  // Hidden providers get a card too. refresh() then only changes visibility, and its cards_.at()
  // finds an entry for each provider.
  for (const ProviderServiceDefinition& provider : category.providers) {
    auto* card = new ProviderCredentialCard(
        store_, {.provider = &provider, .focusAction = focusRule_(provider.id), .clearFocus = clearFocus_}, this);
    // emplace keeps the first entry for an id, so provider ids must be unique within a category.
    cards_.emplace(provider.id, card);
    column->addWidget(card);
  }
  if (category.id == "google_3d_tiles") {
    column->addSpacing(14);
    buildAutoGroundToggle(column);
  }
  // Has to come last, as it touches the cards, the chooser and the picker's labels.
  refresh();
}

void ProviderCategorySection::buildElevationPicker(QVBoxLayout* column) {
  const Theme& theme = Theme::of(this);
  column->addWidget(new QLabel(text(this, "cred_active_provider"), this));
  column->addSpacing(8);
  picker_ = new QComboBox(this);
  picker_->setObjectName("elevationPicker");
  picker_->setStyleSheet(QStringLiteral("QComboBox{border:1px solid %1;border-radius:12px;padding:6px 12px}")
                             .arg(theme.colors().border.name()));
  // The choice id travels as item data, so the visible label can be translated freely without
  // affecting what is stored.
  for (const ElevationSourceChoice& choice : *category_.options) picker_->addItem(choiceLabel(this, choice), q(choice.id));
  column->addWidget(picker_);
  // activated fires only when the user picks an entry, not on setCurrentIndex. refreshPicker can
  // therefore move the selection without writing it back to the store.
  QObject::connect(picker_, &QComboBox::activated, this, [this](int index) {
    const QString id = picker_->itemData(index).toString();
    if (!id.isEmpty()) store_.setProviderChoice(category_.id, id.toStdString());
  });
  // Starts without text; refreshPicker fills it in and decides on its visibility, as it does for
  // the paid notice below.
  needsKeyWarning_ = paragraph({}, 0.9, theme.colors().statusCaution, this);
  needsKeyWarning_->setObjectName("needsKeyWarning");
  column->addSpacing(8);
  column->addWidget(needsKeyWarning_);

  paidNotice_ = new QWidget(this);
  paidNotice_->setObjectName("paidServiceNotice");
  auto* notice = new QVBoxLayout(paidNotice_);
  notice->setContentsMargins(0, 8, 0, 0);
  paidText_ = paragraph({}, 0.85, theme.colors().dimText, paidNotice_);
  notice->addWidget(paidText_);
  auto* usage = new QPushButton(text(this, "cred_view_usage"), paidNotice_);
  usage->setObjectName("viewUsage");
  usage->setFlat(true);
  usage->setStyleSheet("text-decoration:underline;text-align:left;border:none");
  notice->addWidget(usage, 0, Qt::AlignLeft);
  // Looks the selection up at click time, because the link belongs to whichever choice is current
  // then. A choice without a link opens nothing.
  QObject::connect(usage, &QPushButton::clicked, this, [this] {
    for (const ElevationSourceChoice& choice : *category_.options) {
      if (choice.id == selectedElevationChoice() && choice.usageLink) {
        platform::services::openExternalUrl(*choice.usageLink, "_blank");
      }
    }
  });
  column->addWidget(paidNotice_);
  if (const auto noteKey = categoryNoteKey(category_.id)) {
    column->addSpacing(16);
    column->addWidget(paragraph(text(this, *noteKey), 0.85, theme.colors().dimText, this));
  }
}

void ProviderCategorySection::buildThreeDTilesRoute(QVBoxLayout* column) {
  // The chooser only reports the chosen id; its own display changes when refresh() calls setRoute.
  routeChooser_ = new ThreeDTilesRouteChooser(
      [this](const std::string& providerId) { store_.setProviderChoice(category_.id, providerId); }, this);
  column->addWidget(routeChooser_);
}

void ProviderCategorySection::buildAutoGroundToggle(QVBoxLayout* column) {
  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1").arg(Theme::of(this).colors().border.name()));
  column->addWidget(divider);
  column->addWidget(new common::AutoGroundToggle(common::terrain::threeDTilesAutoGroundSetting(),
                                                 [](bool on) { setGoogle3dAutoGround(on); }, this));
}

// Two filters apply: providers of the China region need the page's flag, and among the 3D tiles
// only the current route's provider is listed. A focus request lifts the second filter: with the
// Google route, the "cesium_ion" card is hidden at focus none but shown at any other action. It
// doesn't lift the first.
bool ProviderCategorySection::isProviderVisible(const ProviderServiceDefinition& provider) const {
  if (provider.chinaRegion && !showChinaRegion_) return false;
  if (category_.id == "google_3d_tiles" && provider.id != threeDTilesRouteOf(store_) &&
      focusRule_(provider.id) == CredentialFocusAction::none) {
    return false;
  }
  return true;
}

ProviderCredentialCard* ProviderCategorySection::card(std::string_view providerId) const {
  // The map's std::less<> comparator allows a lookup by string_view without building a string.
  const auto it = cards_.find(providerId);
  return it == cards_.end() ? nullptr : it->second;
}

// A stored id counts only if it is still among the options. With options "a" and "b", a stored "c"
// yields the category's default.
std::string ProviderCategorySection::selectedElevationChoice() const {
  if (!category_.options) return {};
  const std::string stored = store_.providerChoice(category_.id, category_.defaultChoice);
  for (const ElevationSourceChoice& choice : *category_.options) {
    if (choice.id == stored) return stored;
  }
  return category_.defaultChoice;
}

void ProviderCategorySection::refreshPicker() {
  // No picker means the category has no options, so this return also guards the dereference below.
  if (picker_ == nullptr) return;
  const std::string selected = selectedElevationChoice();
  // findData gives -1 for an id that isn't listed, which leaves the combo box without a selection.
  picker_->setCurrentIndex(picker_->findData(q(selected)));
  for (const ElevationSourceChoice& choice : *category_.options) {
    if (choice.id != selected) continue;
    const QString label = choiceLabel(this, choice);
    // The warning needs both halves: a choice that requires a key, and no active key for it in the
    // store.
    const bool needsKey = choice.needsKey && !store_.isProviderKeyActive(choice.id);
    needsKeyWarning_->setVisible(needsKey);
    needsKeyWarning_->setText(text(this, "cred_provider_needs_key", {{"label", label.toStdString()}}));
    paidNotice_->setVisible(choice.usageLink.has_value());
    paidText_->setText(text(this, "cred_provider_paid_warning", {{"label", label.toStdString()}}));
  }
}

void ProviderCategorySection::refresh() {
  bool first = true;
  for (const ProviderServiceDefinition& provider : category_.providers) {
    ProviderCredentialCard* card = cards_.at(provider.id);
    const bool visible = isProviderVisible(provider);
    card->setVisible(visible);
    // Hidden cards get the action too, so they are up to date when they appear.
    card->setFocusAction(focusRule_(provider.id));
    if (visible) {
      // The divider goes above each visible card but the first. With A hidden and B and C visible,
      // B has none and C has one, so the list never opens with a line.
      card->setDividerAbove(!first);
      first = false;
    }
  }
  if (routeChooser_ != nullptr) routeChooser_->setRoute(threeDTilesRouteOf(store_));
  refreshPicker();
}

}  // namespace orvane::map
