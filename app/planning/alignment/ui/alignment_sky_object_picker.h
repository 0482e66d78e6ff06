#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "map/overlays/sky_and_alignment/core/catalog_star.h"
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/sky_object_thumbnail.h"

class QLineEdit;
class QVBoxLayout;

namespace orvane::planning {

class SkyObjectKindChips;
class SkyObjectRow;
using map::SkyObjectEntry;

// One offered sky object: the entry the finder stores, the label shown, more
// text that a search also looks through, and the colour record of the
// catalogue star it came from.
struct SkyObjectPickerRow {
  SkyObjectEntry entry;
  QString label;
  QString searchText;
  std::optional<StarColourRecord> star{};
};
struct SkyObjectPickerSection {
  QString title;
  std::vector<SkyObjectPickerRow> rows;
};

// The tabs: planets, stars, deep sky, the Milky Way core.
inline constexpr int kSkyObjectTabCount = 4;
// The tab a picker opens on for the object chosen so far.
int initialSkyObjectTab(const std::optional<SkyObjectEntry>& current);
// Whether the row is found by the query (trimmed and lower-cased; empty
// finds everything): in its label, its entry's name or its search text.
bool skyObjectRowMatches(const SkyObjectPickerRow& row, const QString& query);
// The deep-sky objects offered: the well-known nebulae and every object of
// magnitude 9 or brighter (one without a magnitude only when well known), by
// magnitude (none counting 99); named by the designation and " - " and the
// common name when there is one, labelled by the display title, searched
// also by their name variants.
std::vector<SkyObjectPickerRow> deepSkyPickerRows(const std::vector<AlignDeepSkyChoice>& catalogue);
// The four sections, labels in the context's language: the eight planets
// from Mercury to Pluto, the named stars by brightness, the deep-sky
// objects offered and the Milky Way core.
std::vector<SkyObjectPickerSection> buildSkyObjectSections(const QWidget* context,
                                                           const std::vector<map::CatalogStar>& stars,
                                                           const std::vector<AlignDeepSkyChoice>& deepSky = {});

// "Choose a sky object": a search field over all sections, the four kind
// chips and the rows of the shown tab (of every section, under their
// titles, while a query is typed); the current object checked. After its
// first frame it loads the star list and the deep-sky catalogue, and says so
// when it could not. A tap closes the sheet with the entry as JSON.
class AlignmentSkyObjectPicker : public QWidget {
 public:
  AlignmentSkyObjectPicker(const QWidget* messagesFrom, std::optional<SkyObjectEntry> current,
                           QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  // The kind chips, none while loading or while a query is typed.
  SkyObjectKindChips* kindChips() const { return chips_; }
  // The tab shown, none while a query is typed.
  std::optional<int> shownTab() const { return shownTab_; }
  const std::vector<SkyObjectRow*>& rows() const { return rows_; }
  QString noteText() const { return note_; }
  // The section titles shown above the rows (with a query only).
  const std::vector<QString>& headers() const { return headers_; }
  // The height the sheet gives it (60 % of the window's); 0: its content's.
  void setPreferredHeight(int height) { preferredHeight_ = height; }
  QSize sizeHint() const override;
  bool isLoading() const { return !loaded(); }
  bool loaded() const { return sections_.has_value() || loadError_; }

  void showTab(int tab);

 private:
  void load();
  void setQuery(const QString& text);
  void rebuildChips();
  void rebuildList();

  const QWidget* messagesFrom_;
  std::optional<SkyObjectEntry> current_;
  QLineEdit* search_ = nullptr;
  QVBoxLayout* chipsHost_ = nullptr;
  SkyObjectKindChips* chips_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  std::vector<SkyObjectRow*> rows_;
  std::vector<QString> headers_;
  QString note_;
  QString query_;
  std::optional<std::vector<SkyObjectPickerSection>> sections_;
  bool loadError_ = false;
  std::optional<int> shownTab_;
  int rememberedTab_ = 0;
  int preferredHeight_ = 0;
};

// Shows the picker in a sheet of 60 % of the window's height; the entry
// tapped, or none when the sheet is closed otherwise.
QCoro::Task<std::optional<SkyObjectEntry>> chooseAlignmentSkyObject(const QWidget* context,
                                                                    std::optional<SkyObjectEntry> current);

}  // namespace orvane::planning
