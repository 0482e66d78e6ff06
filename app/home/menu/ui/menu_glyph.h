#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "common/widgets/controls/fitted_label.h"

namespace orvane::home {

// An icon by its Material name, or a one-colour picture from the assets
// (its own colours replaced by the glyph's, its transparency kept), `size`
// logical pixels square, scaled to fit without cropping; "accent" unless told.
class MenuGlyph : public QWidget {
 public:
  MenuGlyph(std::string icon, QString assetPath, double size, QWidget* parent = nullptr,
            common::ThemeRole colour = &platform::ui::ThemeColors::accent);

  const std::string& icon() const { return icon_; }
  void setIcon(std::string icon);
  void setColour(common::ThemeRole colour);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QString assetPath_;
  double size_;
  common::ThemeRole colour_;
};

}  // namespace orvane::home
