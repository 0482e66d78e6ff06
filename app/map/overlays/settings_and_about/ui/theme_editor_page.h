#pragma once

#include <QWidget>
#include <cstddef>
#include <span>

#include <qcoro/qcorotask.h>

#include "common/settings/theme_palette.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "platform/core/listener_handle.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::map {

// One editable colour of the custom theme: its label key, the palette slot it
// shows and sets. Choosing an accent also sets its soft and border tints.
struct ThemeColorSlot {
  const char* name;      // the slot's member name, also the row's object name
  const char* labelKey;  // the row's label
  common::ArgbColor common::ThemePalette::*color;
};

// The base colours (background to off) and the semantic colours (sun to
// status bad), in the editor's order. Guide, date and selection colours have
// no row: the editor keeps them as they are.
std::span<const ThemeColorSlot> themeBaseColorSlots();
std::span<const ThemeColorSlot> themeSemanticColorSlots();

// `palette` after choosing `color` for `slot`: the slot takes the colour; an
// accent also sets accentSoft (alpha 0x26) and accentBorder (alpha 0x6B) of
// the same red, green and blue.
common::ThemePalette withSlotColor(common::ThemePalette palette, const ThemeColorSlot& slot, common::ArgbColor color);

// The palette the editor starts from: the saved custom palette, else a copy
// of the palette in use marked custom.
common::ThemePalette themeEditorStartingPalette();

// Pushes the editor with themeEditorStartingPalette() from `context`'s
// navigator; does not wait for it to close.
void openThemeEditor(const QWidget* context, common::ThemeFileActions actions);

// The custom theme editor: a working copy of a palette, edited colour by
// colour with a colour picker, seeded from a built-in theme, imported from or
// exported to a JSON file, previewed on the whole application and saved as
// the custom theme. Drawn in the colours in use, not the working ones; it
// follows every palette change (so a preview repaints it).
class ThemeEditorPage : public QWidget {
 public:
  ThemeEditorPage(const common::ThemePalette& startingPalette, common::ThemeFileActions actions,
                  QWidget* parent = nullptr);

  const common::ThemePalette& workingPalette() const { return working_; }
  bool busy() const { return busy_; }

  // The buttons' actions.
  void preview();
  void save();
  QCoro::Task<> importThemeFile();
  QCoro::Task<> exportThemeFile();
  QCoro::Task<> openThemeSeedSheet();
  QCoro::Task<> editColor(const ThemeColorSlot& slot);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void rebuildBar();
  void rebuildBody();
  void setWorking(const common::ThemePalette& palette);
  void setBusy(bool busy);
  void addColorRows(std::span<const ThemeColorSlot> colorSlots);
  void addSectionHeader(const char* key);
  QWidget* lightModeRow();

  common::ThemePalette working_;
  common::ThemeFileActions actions_;
  bool busy_ = false;
  bool built_ = false;
  QWidget* bar_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  platform::ListenerHandle paletteListener_;
};

}  // namespace orvane::map
