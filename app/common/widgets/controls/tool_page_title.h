#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::common::inline widgets {

// The title of a tool or settings page: bold (700) in the theme's text
// colour, on one line. With a font size (logical pixels) the text shrinks to
// fit the width, left-aligned; without one it takes the theme's title size
// (1.3 × base) and is elided when too long. Centred vertically.
class ToolPageTitle : public QWidget {
 public:
  static constexpr double kTitleFactor = 1.3;

  explicit ToolPageTitle(QString title, std::optional<double> fontSize = std::nullopt, QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  void setTitle(QString title);
  // Centred horizontally (only without a font size) or at the left.
  void setCentred(bool centred);
  // The font the title is drawn with, after shrinking to fit.
  QFont titleFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  std::optional<double> fontSize_;
  bool centred_ = false;
};

}  // namespace orvane::common::widgets
