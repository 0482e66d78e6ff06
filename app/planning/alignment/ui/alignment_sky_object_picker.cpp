/*
 * Lets the user pick a sky object from four sections, by tab or by a search across all of them.
 * The picker first shows a spinner, then loads the catalogues in a detached coroutine that fills
 * sections_ or sets loadError_. From then on the tab, the query and those two fields decide what
 * is shown: showTab() and setQuery() change them and rebuild both chips and list. A tapped row
 * closes the route with its entry as JSON, which chooseAlignmentSkyObject() turns back into an
 * entry for its caller.
 */
#include "planning/alignment/ui/alignment_sky_object_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "common/format/body_names.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/view_format_context.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/alignment_search_fields.h"
#include "planning/alignment/ui/picker_list.h"
#include "planning/alignment/ui/sky_object_kind_chips.h"
#include "planning/alignment/ui/sky_object_row.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using map::AlignmentSkyObjectKind;

constexpr const char* kPlanets[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
// The order is that of the tab numbers: initialSkyObjectTab() and buildSkyObjectSections() use the
// same indices, so all three must change together.
constexpr const char* kSectionTitles[kSkyObjectTabCount] = {"title_planets", "title_stars", "align_sky_deep_sky",
                                                           "text_milky_way_core"};

// Compares kind and name alone, so a current object whose stored coordinates or magnitude differ
// from the catalogue's is still shown as checked.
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

// Looks for the query as a substring, ignoring case. It is trimmed and lower-cased here too, so
// callers may pass raw text: "  ORI " finds "Orion".
bool skyObjectRowMatches(const SkyObjectPickerRow& row, const QString& query) {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) return true;
  return row.label.toLower().contains(wanted) || QString::fromStdString(row.entry.name).toLower().contains(wanted) ||
         row.searchText.toLower().contains(wanted);
}

// An object of magnitude 9.0 is offered and one of 9.1 is not, unless it is well known. Well-known
// objects without a magnitude sort as 99 and so come after the ones with ordinary values.
std::vector<SkyObjectPickerRow> deepSkyPickerRows(const std::vector<AlignDeepSkyChoice>& catalogue) {
  constexpr double kFaintest = 9.0;
  static constexpr double kNoMagnitude = 99.0;
  // Holds pointers into the catalogue to sort without copying the objects; they are used only
  // within this call, while the catalogue stays unchanged.
  std::vector<const AlignDeepSkyChoice*> offered;
  for (const AlignDeepSkyChoice& choice : catalogue) {
    if (choice.wellKnown || (choice.object.magnitude && *choice.object.magnitude <= kFaintest)) {
      offered.push_back(&choice);
    }
  }
  // The sort is stable, so objects of equal magnitude keep their catalogue order.
  std::ranges::stable_sort(offered, {}, [](const AlignDeepSkyChoice* c) {
    return c->object.magnitude.value_or(kNoMagnitude);
  });
  std::vector<SkyObjectPickerRow> rows;
  for (const AlignDeepSkyChoice* choice : offered) {
    // The entry's name joins both parts, as in "M42 - Orion Nebula". The row compares it with the
    // current object by this name, so changing the format would leave earlier picks unchecked.
    const std::string name =
        choice->commonName ? choice->designation + " - " + *choice->commonName : choice->designation;
    QStringList variants;
    for (const std::string& variant : choice->nameVariants) variants << QString::fromStdString(variant);
    rows.push_back({SkyObjectEntry{AlignmentSkyObjectKind::deepSky, name, choice->object.raDeg, choice->object.decDeg,
                                   choice->object.magnitude},
                    QString::fromStdString(choice->displayTitle), variants.join(QLatin1Char(' '))});
  }
  return rows;
}

std::vector<SkyObjectPickerSection> buildSkyObjectSections(const QWidget* context,
                                                           const std::vector<map::CatalogStar>& stars,
                                                           const std::vector<AlignDeepSkyChoice>& deepSky) {
  std::vector<SkyObjectPickerSection> sections(kSkyObjectTabCount);
  for (int i = 0; i < kSkyObjectTabCount; ++i) {
    sections[static_cast<std::size_t>(i)].title = common::viewMessage(context, kSectionTitles[i]);
  }
  for (const char* planet : kPlanets) {
    // Planets carry zero coordinates and no magnitude, so their rows show no magnitude text. The
    // English name stays in the entry, while the label is in the view's language.
    SkyObjectEntry entry{AlignmentSkyObjectKind::planet, planet, 0, 0, std::nullopt};
    sections[0].rows.push_back({entry, QString::fromStdString(map::skyObjectDisplayName(context, entry)), {}});
  }
  std::vector<const map::CatalogStar*> named;
  for (const map::CatalogStar& star : stars) {
    // Stars without a name, or with an empty one, are left out, since the name is what a row shows
    // and is matched by.
    if (star.name && !star.name->empty()) named.push_back(&star);
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const map::CatalogStar* a, const map::CatalogStar* b) { return a->magnitude < b->magnitude; });
  for (const map::CatalogStar* star : named) {
    // The catalogue's right ascension is in hours and the entry's in degrees, 15 to the hour: 6 h
    // becomes 90.
    SkyObjectEntry entry{AlignmentSkyObjectKind::star, *star->name, star->rightAscension * 15, star->declination,
                         star->magnitude};
    sections[1].rows.push_back({entry, QString::fromStdString(map::skyObjectDisplayName(context, entry)), {},
                                StarColourRecord{star->colourIndex, star->magnitude}});
  }
  sections[2].rows = deepSkyPickerRows(deepSky);
  // Like the planets, the core has zero coordinates and no magnitude. Its fixed English name is
  // matched by a search along with the label and the extra text below.
  SkyObjectEntry core{AlignmentSkyObjectKind::milkyWayCenter, "Milky Way Core", 0, 0, std::nullopt};
  sections[3].rows.push_back({core, QString::fromStdString(map::skyObjectDisplayName(context, core)),
                              QString::fromStdString(common::milkyWayCoreLabel(common::viewFormatContext(context)))});
  return sections;
}

AlignmentSkyObjectPicker::AlignmentSkyObjectPicker(const QWidget* messagesFrom, std::optional<SkyObjectEntry> current,
                                                   QWidget* parent)
    : QWidget(parent), messagesFrom_(messagesFrom), current_(std::move(current)) {
  setObjectName(QStringLiteral("alignmentSkyObjectPicker"));
  // Set before the first rebuildList(), so the tab holding the current object is the one shown
  // once the sections arrive.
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
  search_ = buildSkyObjectSearchField(messagesFrom_, [this](const QString& text) { setQuery(text); }, this);
  column->addWidget(search_);
  chipsHost_ = new QVBoxLayout;
  chipsHost_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(chipsHost_);
  list_ = addPickerList(this, column);
  // Neither sections nor an error exist yet, so this first pass puts up the spinner.
  rebuildList();
  // After the first frame, and only while still shown without sections.
  QTimer::singleShot(0, this, [this] {
    if (!sections_ && !loadError_) load();
  });
}

void AlignmentSkyObjectPicker::load() {
  // The coroutine takes the picker as a parameter and captures nothing: parameters live on in the
  // coroutine's frame, while captures would go with the temporary lambda at the first suspension.
  // The QPointer turns null if the sheet closes during a wait.
  platform::runDetached([](QPointer<AlignmentSkyObjectPicker> picker) -> QCoro::Task<> {
    bool failed = false;
    std::vector<AlignDeepSkyChoice> deepSky;
    try {
      QCoro::Task<> loading = map::ensureSkyCatalogueLoaded();
      co_await loading;
      // The deep-sky loader is optional; without it that section stays empty and the others are
      // still offered.
      if (const auto& loadDeepSky = alignmentServicesPort.get().loadDeepSkyCatalogue) {
        QCoro::Task<std::vector<AlignDeepSkyChoice>> loadingDeepSky = loadDeepSky(picker.data());
        deepSky = co_await std::move(loadingDeepSky);
      }
    } catch (const std::exception& error) {
      // Only noted in a local flag here, because the picker may be gone and is not touched until
      // the check after the try block. A failure of either load replaces the whole list with the
      // error note.
      platform::logLine(std::string("[align] the sky catalogue could not be loaded: ") + error.what());
      failed = true;
    }
    if (!picker) co_return;  // closed meanwhile
    if (failed) {
      picker->loadError_ = true;
    } else {
      // A missing star list counts as an empty one, so the stars section then has no rows.
      const auto stars = map::loadedSkyStars();
      picker->sections_ =
          buildSkyObjectSections(picker->messagesFrom_, stars ? *stars : std::vector<map::CatalogStar>{}, deepSky);
    }
    picker->rebuildChips();
    picker->rebuildList();
  }(QPointer(this)));
}

// Replaces just the height, and only when one was set; the width still comes from the layout.
QSize AlignmentSkyObjectPicker::sizeHint() const {
  const QSize content = QWidget::sizeHint();
  return preferredHeight_ > 0 ? QSize(content.width(), preferredHeight_) : content;
}

// Numbers outside the range go to the nearest tab: 7 shows tab 3 and -2 shows tab 0. The query is
// left as it is and still filters the rows.
void AlignmentSkyObjectPicker::showTab(int tab) {
  shownTab_ = rememberedTab_ = std::clamp(tab, 0, kSkyObjectTabCount - 1);
  rebuildChips();
  rebuildList();
}

void AlignmentSkyObjectPicker::setQuery(const QString& text) {
  query_ = text.trimmed().toLower();
  // While a query is typed no tab is shown, which makes rebuildList() search all sections.
  // Clearing it, or leaving only spaces, brings back the remembered tab.
  shownTab_ = query_.isEmpty() ? std::optional(rememberedTab_) : std::nullopt;
  rebuildChips();
  rebuildList();
}

void AlignmentSkyObjectPicker::rebuildChips() {
  // Deleted later rather than at once, because this can run inside the tap callback of the very
  // chips being replaced.
  if (chips_ != nullptr) {
    chipsHost_->removeWidget(chips_);
    chips_->hide();
    chips_->deleteLater();
    chips_ = nullptr;
  }
  if (!sections_ || !shownTab_) return;
  std::vector<QString> labels;
  for (const SkyObjectPickerSection& section : *sections_) labels.push_back(section.title);
  chips_ = new SkyObjectKindChips(labels, *shownTab_, [this](int tab) { showTab(tab); }, this);
  chipsHost_->addWidget(chips_);
}

// Clears the list, then shows the first that applies: the load error, the spinner, the matching
// rows, or the note that nothing was found. rows_ and headers_ must be emptied along with the
// widgets, as rows() would otherwise hand out pointers to widgets about to be deleted.
void AlignmentSkyObjectPicker::rebuildList() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  rows_.clear();
  headers_.clear();
  note_.clear();
  QWidget* host = list_->parentWidget();
  const auto addNote = [&](const QString& text) {
    note_ = text;
    list_->addWidget(buildSheetCentredNote(text, host));
    list_->addStretch(1);
  };
  if (loadError_) return addNote(common::viewMessage(messagesFrom_, "align_sky_objects_load_failed"));
  if (!sections_) {
    list_->addStretch(1);
    list_->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, host), 0, Qt::AlignCenter);
    list_->addStretch(1);
    return;
  }
  // The default locale sets the decimal sign, so 1.46 appears as "1.5" or "1,5".
  const QLocale locale;
  for (int tab = 0; tab < kSkyObjectTabCount; ++tab) {
    if (shownTab_ && *shownTab_ != tab) continue;
    const SkyObjectPickerSection& section = (*sections_)[static_cast<std::size_t>(tab)];
    std::vector<const SkyObjectPickerRow*> matching;
    for (const SkyObjectPickerRow& row : section.rows) {
      if (skyObjectRowMatches(row, query_)) matching.push_back(&row);
    }
    // Skipped before the header is added, so a search shows no title above an empty section.
    if (matching.empty()) continue;
    if (!shownTab_) {
      list_->addWidget(buildSheetSectionHeader(section.title, host));
      headers_.push_back(section.title);
    }
    for (const SkyObjectPickerRow* row : matching) {
      std::optional<QString> magnitude;
      if (row->entry.mag) {
        magnitude = common::viewMessage(messagesFrom_, "night_deep_sky_mag_value",
                                        {{"mag", locale.toString(*row->entry.mag, 'f', 1).toStdString()}});
      }
      // The tap callback copies the entry, so it does not depend on the section's row. The check
      // mark is decided now and stays until the next rebuild.
      auto* item = new SkyObjectRow(
          row->entry, row->label, magnitude, current_ && sameEntry(*current_, row->entry), row->star,
          [this, entry = row->entry] {
            platform::ui::Route* route = platform::ui::Route::of(this);
            // The route is looked up at the time of the tap, and a tap that comes when it is no
            // longer active is ignored, so the sheet is not closed twice.
            if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, entry.toJson());
          },
          host);
      list_->addWidget(item);
      rows_.push_back(item);
    }
  }
  // Reached when no section had a match, or when the shown tab is empty without any query.
  if (rows_.empty()) return addNote(common::viewMessage(messagesFrom_, "align_sky_objects_none"));
  list_->addStretch(1);
}

QCoro::Task<std::optional<SkyObjectEntry>> chooseAlignmentSkyObject(const QWidget* context,
                                                                    std::optional<SkyObjectEntry> current) {
  const QPointer<const QWidget> view(context);
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  // A window 1000 high gives 600. Without a context the height is 0, which the picker's sizeHint()
  // takes as its content's own height.
  const int height = context != nullptr ? static_cast<int>(context->window()->height() * 0.6) : 0;
  options.maxHeight = height;
  common::SheetBuilder builder = [context, current, height] {
    auto* picker = new AlignmentSkyObjectPicker(context, current);
    picker->setPreferredHeight(height);
    return picker;
  };
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  const nlohmann::json answer = co_await showing;
  // Any answer other than a JSON object, such as that of a sheet closed without a choice, counts
  // as none. So does a pick that arrives after the calling view was destroyed.
  if (view == nullptr || !answer.is_object()) co_return std::nullopt;
  try {
    // An object that cannot be read as an entry throws; it is logged, and the caller gets none, as
    // if nothing was picked.
    co_return SkyObjectEntry::fromJson(answer);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[align] the picked sky object does not read: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace orvane::planning
