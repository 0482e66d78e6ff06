#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvane::planning {

// What the line tools of a photo measurement offer, filled by the page.
struct MeasureLineActions {
  QString addLabel;
  std::function<void()> add;
  std::optional<std::uint32_t> selectedColour;  // present while a line is selected
  std::function<void(std::uint32_t)> recolour;
  std::function<void()> deleteLine;  // empty while no line can be deleted
};

// An icon button in `colour` (the text colour when none); disabled, in the dim
// text colour at 0.4 opacity.
class MeasureIconButton : public QAbstractButton {
 public:
  MeasureIconButton(std::string icon, QString tooltip, std::function<void()> action,
                    std::optional<QColor> colour, QWidget* parent = nullptr);
  QColor iconColour() const;
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  std::optional<QColor> colour_;
};

// Add a line (taking the spare width), recolour the selected line, delete it.
class MeasureLineActionRow : public QWidget {
 public:
  explicit MeasureLineActionRow(MeasureLineActions actions, QWidget* parent = nullptr);
  QAbstractButton* addButton() const { return add_; }
  MeasureIconButton* colourButton() const { return colour_; }
  MeasureIconButton* deleteButton() const { return delete_; }

 private:
  QAbstractButton* add_;
  MeasureIconButton* colour_;
  MeasureIconButton* delete_;
};

// The bottom panel of the photo editor: an optional header over the line tools,
// on the surface colour under a 1 px border.
class MeasureLinePanel : public QWidget {
 public:
  MeasureLinePanel(QWidget* header, MeasureLineActions actions, QWidget* parent = nullptr);
  MeasureLineActionRow* actionRow() const { return row_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MeasureLineActionRow* row_;
};

}  // namespace orvane::planning
