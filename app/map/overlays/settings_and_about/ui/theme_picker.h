#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <vector>

#include "common/settings/theme_palette.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QPainter;
class QRectF;
class QVBoxLayout;

namespace orvane::map {

// The localised name and description of a theme ("Aurora Teal", "All-purpose
// dark theme").
QString themeDisplayName(const QWidget* context, common::ThemePreset preset);
QString themeDescription(const QWidget* context, common::ThemePreset preset);

// A palette's swatch: a 46 × 46 square in its background with a 1 px border
// in its border colour and corners rounded 12, around a 20 px disc in its
// accent.
class ThemeSwatch : public QWidget {
 public:
  static constexpr int kSize = 46;

  explicit ThemeSwatch(const common::ThemePalette& palette, QWidget* parent = nullptr);
  const common::ThemePalette& palette() const { return palette_; }
  // Paints the swatch of `palette` into `box`.
  static void paint(QPainter& painter, const QRectF& box, const common::ThemePalette& palette);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ThemePalette palette_;
};

// One built-in theme of the picker: its swatch (the palette's background and
// border around an accent disc), name, description and a round tick when
// selected. A click calls onTap.
class ThemeOptionRow : public QAbstractButton {
 public:
  static constexpr int kSwatch = 46;
  static constexpr int kTick = 23;

  ThemeOptionRow(const common::ThemePalette& palette, QString name, QString description, bool selected,
                 std::function<void()> onTap, QWidget* parent = nullptr);

  const common::ThemePalette& palette() const { return palette_; }
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ThemePalette palette_;
  QString name_;
  QString description_;
  bool selected_;
  platform::ui::Animation ink_;
  platform::ListenerHandle inkListener_;
};

// The theme list of the appearance page: the page's other settings as header
// views, then one rounded box holding the ten built-in themes and the custom
// entry. Follows the current theme choice; a tap on a built-in theme selects
// and stores it, a tap on the custom entry opens the theme editor with the
// given file actions.
class ThemePicker : public QScrollArea {
 public:
  ThemePicker(std::vector<QWidget*> headerViews, common::ThemeFileActions fileActions, QWidget* parent = nullptr);

  // The rows of the ten built-in themes, in their order.
  const std::vector<ThemeOptionRow*>& rows() const { return rows_; }
  QAbstractButton* customRow() const { return customRow_; }

 private:
  void rebuildRows();

  QVBoxLayout* box_ = nullptr;
  std::vector<ThemeOptionRow*> rows_;
  QAbstractButton* customRow_ = nullptr;
  common::ThemeFileActions fileActions_;
  platform::ListenerHandle themeListener_;
};

}  // namespace orvane::map
