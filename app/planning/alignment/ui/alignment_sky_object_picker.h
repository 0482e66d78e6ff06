#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "map/overlays/sky_and_alignment/core/catalog_star.h"
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::planning {

class AlignmentPickRow;
using map::SkyObjectEntry;

// One offered sky object: the entry the finder stores, the label shown and
// more text that a search also looks through.
struct SkyObjectPickerRow {
  SkyObjectEntry entry;
  QString label;
  QString searchText;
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
// The four sections, labels in the context's language: the eight planets
// from Mercury to Pluto, the named stars by brightness, the deep-sky
// objects given (none while no deep-sky catalogue is installed) and the
// Milky Way core.
std::vector<SkyObjectPickerSection> buildSkyObjectSections(const QWidget* context,
                                                           const std::vector<map::CatalogStar>& stars);

// "Choose a sky object": a search field over all sections, the four tabs
// and the rows of the shown tab (of every section, under their titles,
// while a query is typed); the current object checked. Loads the star list
// first and says so when it could not. A tap closes the sheet with the
// entry as JSON.
class AlignmentSkyObjectPicker : public QWidget {
 public:
  AlignmentSkyObjectPicker(const QWidget* messagesFrom, std::optional<SkyObjectEntry> current,
                           QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  QPushButton* tabButton(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
  // The tab shown, none while a query is typed.
  std::optional<int> shownTab() const { return shownTab_; }
  const std::vector<AlignmentPickRow*>& rows() const { return rows_; }
  QString noteText() const { return note_; }
  bool loaded() const { return sections_.has_value() || loadError_; }

  void showTab(int tab);

 private:
  void load();
  void setQuery(const QString& text);
  void rebuildList();

  const QWidget* messagesFrom_;
  std::optional<SkyObjectEntry> current_;
  QLineEdit* search_ = nullptr;
  std::vector<QPushButton*> tabs_;
  QVBoxLayout* list_ = nullptr;
  std::vector<AlignmentPickRow*> rows_;
  QString note_;
  QString query_;
  std::optional<std::vector<SkyObjectPickerSection>> sections_;
  bool loadError_ = false;
  std::optional<int> shownTab_;
  int rememberedTab_ = 0;
};

// Shows the picker in a sheet of 60 % of the window's height; the entry
// tapped, or none when the sheet is closed otherwise.
QCoro::Task<std::optional<SkyObjectEntry>> chooseAlignmentSkyObject(const QWidget* context,
                                                                    std::optional<SkyObjectEntry> current);

}  // namespace orvane::planning
