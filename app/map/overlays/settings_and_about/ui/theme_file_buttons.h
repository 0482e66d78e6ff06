#pragma once

#include <QScrollArea>
#include <functional>

class QPushButton;

namespace orvane::map {

// The theme editor's file buttons in a row that scrolls sideways: "Export"
// (upload icon) and "Import" (download icon), outlined in the accent border.
// A button whose action is absent is disabled.
class ThemeFileButtons : public QScrollArea {
 public:
  ThemeFileButtons(std::function<void()> exportAction, std::function<void()> importAction, QWidget* parent = nullptr);

  QPushButton* exportButton() const { return export_; }
  QPushButton* importButton() const { return import_; }

 private:
  QPushButton* export_ = nullptr;
  QPushButton* import_ = nullptr;
};

// An outlined button of the theme editor: accent text and icon (when given),
// a 1 px outline in the accent border colour, padding 20 × 10.
QPushButton* themeOutlinedButton(const QString& label, const char* icon, QWidget* parent);

}  // namespace orvane::map
