#include "planning/alignment/ui/alignment_sky_object_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/picker_list.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using map::AlignmentSkyObjectKind;

constexpr const char* kPlanets[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
constexpr const char* kSectionTitles[kSkyObjectTabCount] = {"title_planets", "title_stars", "align_sky_deep_sky",
                                                           "text_milky_way_core"};

QString kindIcon(AlignmentSkyObjectKind kind) {
  switch (kind) {
    case AlignmentSkyObjectKind::planet: return QStringLiteral("public");
    case AlignmentSkyObjectKind::milkyWayCenter: return QStringLiteral("blur_on");
    case AlignmentSkyObjectKind::star: return QStringLiteral("star");
    case AlignmentSkyObjectKind::deepSky: return QStringLiteral("blur_circular");
  }
  return QStringLiteral("star_outline");
}

bool sameEntry(const SkyObjectEntry& a, const SkyObjectEntry& b) { return a.kind == b.kind && a.name == b.name; }

}  // namespace

int initialSkyObjectTab(const std::optional<SkyObjectEntry>& current) {
  if (!current) return 0;
  switch (current->kind) {
    case AlignmentSkyObjectKind::star: return 1;
    case AlignmentSkyObjectKind::deepSky: return 2;
    case AlignmentSkyObjectKind::milkyWayCenter: return 3;
    case AlignmentSkyObjectKind::planet: return 0;
  }
  return 0;
}

bool skyObjectRowMatches(const SkyObjectPickerRow& row, const QString& query) {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) return true;
  return row.label.toLower().contains(wanted) || QString::fromStdString(row.entry.name).toLower().contains(wanted) ||
         row.searchText.toLower().contains(wanted);
}

std::vector<SkyObjectPickerSection> buildSkyObjectSections(const QWidget* context,
                                                           const std::vector<map::CatalogStar>& stars) {
  std::vector<SkyObjectPickerSection> sections(kSkyObjectTabCount);
  for (int i = 0; i < kSkyObjectTabCount; ++i) {
    sections[static_cast<std::size_t>(i)].title = common::viewMessage(context, kSectionTitles[i]);
  }
  for (const char* planet : kPlanets) {
    SkyObjectEntry entry{AlignmentSkyObjectKind::planet, planet, 0, 0, std::nullopt};
    sections[0].rows.push_back({entry, QString::fromStdString(map::skyObjectDisplayName(context, entry)), {}});
  }
  std::vector<const map::CatalogStar*> named;
  for (const map::CatalogStar& star : stars) {
    if (star.name && !star.name->empty()) named.push_back(&star);
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const map::CatalogStar* a, const map::CatalogStar* b) { return a->magnitude < b->magnitude; });
  for (const map::CatalogStar* star : named) {
    SkyObjectEntry entry{AlignmentSkyObjectKind::star, *star->name, star->rightAscension * 15, star->declination,
                         star->magnitude};
    sections[1].rows.push_back({entry, QString::fromStdString(map::skyObjectDisplayName(context, entry)), {}});
  }
  // The deep-sky section fills from the deep-sky catalogue, which this
  // version does not install yet.
  SkyObjectEntry core{AlignmentSkyObjectKind::milkyWayCenter, "Milky Way Core", 0, 0, std::nullopt};
  sections[3].rows.push_back({core, QString::fromStdString(map::skyObjectDisplayName(context, core)),
                              common::viewMessage(context, "text_milky_way_core")});
  return sections;
}

AlignmentSkyObjectPicker::AlignmentSkyObjectPicker(const QWidget* messagesFrom, std::optional<SkyObjectEntry> current,
                                                   QWidget* parent)
    : QWidget(parent), messagesFrom_(messagesFrom), current_(std::move(current)) {
  setObjectName(QStringLiteral("alignmentSkyObjectPicker"));
  shownTab_ = rememberedTab_ = initialSkyObjectTab(current_);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 20, 8, 12);
  column->setSpacing(8);
  auto* title = new QLabel(common::viewMessage(messagesFrom_, "align_choose_sky_object"), this);
  title->setFont(theme.font(1.2, 600));
  title->setContentsMargins(16, 0, 16, 0);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(title);
  search_ = new QLineEdit(this);
  search_->setClearButtonEnabled(true);
  search_->setPlaceholderText(QStringLiteral("M31, Sirius, Jupiter…"));
  search_->addAction(platform::ui::materialQIcon("search", colors.dimText, 18), QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { setQuery(text); });
  column->addWidget(search_);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  for (int tab = 0; tab < kSkyObjectTabCount; ++tab) {
    auto* chip = new QPushButton(common::viewMessage(messagesFrom_, kSectionTitles[tab]), this);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:4px 10px;color:%2;}"
                                       "QPushButton:checked{background:%3;color:%4;}")
                            .arg(colors.border.name(), colors.text.name(), colors.accent.name(),
                                 colors.accentInk.name()));
    connect(chip, &QPushButton::clicked, this, [this, tab] { showTab(tab); });
    chips->addWidget(chip);
    tabs_.push_back(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  list_ = addPickerList(this, column);
  rebuildList();
  load();
}

void AlignmentSkyObjectPicker::load() {
  platform::runDetached([](QPointer<AlignmentSkyObjectPicker> picker) -> QCoro::Task<> {
    bool failed = false;
    try {
      QCoro::Task<> loading = map::ensureSkyCatalogueLoaded();
      co_await loading;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[align] the sky catalogue could not be loaded: ") + error.what());
      failed = true;
    }
    if (!picker) co_return;
    if (failed) {
      picker->loadError_ = true;
    } else {
      const auto stars = map::loadedSkyStars();
      picker->sections_ = buildSkyObjectSections(picker->messagesFrom_, stars ? *stars : std::vector<map::CatalogStar>{});
    }
    picker->rebuildList();
  }(QPointer(this)));
}

void AlignmentSkyObjectPicker::showTab(int tab) {
  shownTab_ = rememberedTab_ = std::clamp(tab, 0, kSkyObjectTabCount - 1);
  rebuildList();
}

void AlignmentSkyObjectPicker::setQuery(const QString& text) {
  query_ = text.trimmed().toLower();
  shownTab_ = query_.isEmpty() ? std::optional(rememberedTab_) : std::nullopt;
  rebuildList();
}

void AlignmentSkyObjectPicker::rebuildList() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  rows_.clear();
  note_.clear();
  for (int tab = 0; tab < kSkyObjectTabCount; ++tab) {
    tabs_[static_cast<std::size_t>(tab)]->setVisible(sections_.has_value() && shownTab_.has_value());
    tabs_[static_cast<std::size_t>(tab)]->setChecked(shownTab_ == tab);
  }
  QWidget* host = list_->parentWidget();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const auto addNote = [&](const QString& text) {
    note_ = text;
    auto* label = new QLabel(text, host);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(24, 24, 24, 24);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
    list_->addWidget(label);
    list_->addStretch(1);
  };
  if (loadError_) return addNote(common::viewMessage(messagesFrom_, "align_sky_objects_load_failed"));
  if (!sections_) return addNote(QStringLiteral("…"));
  const QLocale locale;
  for (int tab = 0; tab < kSkyObjectTabCount; ++tab) {
    if (shownTab_ && *shownTab_ != tab) continue;
    const SkyObjectPickerSection& section = (*sections_)[static_cast<std::size_t>(tab)];
    std::vector<const SkyObjectPickerRow*> matching;
    for (const SkyObjectPickerRow& row : section.rows) {
      if (skyObjectRowMatches(row, query_)) matching.push_back(&row);
    }
    if (matching.empty()) continue;
    if (!shownTab_) {
      auto* header = new QLabel(section.title.toUpper(), host);
      header->setFont(theme.font(11.0 / 15.0, 700));
      header->setContentsMargins(16, 10, 16, 2);
      header->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
      list_->addWidget(header);
    }
    for (const SkyObjectPickerRow* row : matching) {
      AlignmentPickRow::Content content;
      content.icon = kindIcon(row->entry.kind);
      content.iconColour = colors.accent;
      content.title = row->label;
      if (row->entry.mag) {
        content.subtitle = common::viewMessage(messagesFrom_, "night_deep_sky_mag_value",
                                               {{"value", locale.toString(*row->entry.mag, 'f', 1).toStdString()}});
      }
      if (current_ && sameEntry(*current_, row->entry)) {
        content.trailing = [accent = colors.accent](QPainter& painter, const QRectF& box) {
          platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 20, box.center().y() - 10, 20, 20), "check",
                                          accent, 20);
          return 20.0;
        };
      }
      auto* item = new AlignmentPickRow(std::move(content), host);
      connect(item, &QAbstractButton::clicked, this, [this, entry = row->entry] {
        platform::ui::Route* route = platform::ui::Route::of(this);
        if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, entry.toJson());
      });
      list_->addWidget(item);
      rows_.push_back(item);
    }
  }
  if (rows_.empty()) return addNote(common::viewMessage(messagesFrom_, "align_sky_objects_none"));
  list_->addStretch(1);
}

QCoro::Task<std::optional<SkyObjectEntry>> chooseAlignmentSkyObject(const QWidget* context,
                                                                    std::optional<SkyObjectEntry> current) {
  const QPointer<const QWidget> view(context);
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  const int height = context != nullptr ? static_cast<int>(context->window()->height() * 0.6) : 0;
  options.minHeight = height;
  options.maxHeight = height;
  common::SheetBuilder builder = [context, current] { return new AlignmentSkyObjectPicker(context, current); };
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  const nlohmann::json answer = co_await showing;
  if (view == nullptr || !answer.is_object()) co_return std::nullopt;
  try {
    co_return SkyObjectEntry::fromJson(answer);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[align] the picked sky object does not read: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace orvane::planning
