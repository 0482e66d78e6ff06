#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace orvane::map {

// Registers `control` under the feature anchor `id` (what a tap does:
// `activator`) for as long as the control lives.
void anchorFeature(QWidget* control, std::string id, std::function<void()> activator = {});

// One switch of the layers sheet: a check circle (accent when on), the title
// (accent and bold when on) and an optional subtitle. A dimmed row is drawn
// at 40 % and stays tappable unless `blocked`.
class LayerToggleRow : public QAbstractButton {
  Q_OBJECT

 public:
  struct Content {
    QString title;
    bool on = false;
    std::function<void()> onTap{};
    std::optional<QString> subtitle{};
    bool dimmed = false;
    bool blocked = false;
    std::optional<std::string> anchorId{};
  };

  explicit LayerToggleRow(Content content, QWidget* parent = nullptr);

  bool isOn() const { return content_.on; }
  bool isDimmed() const { return content_.dimmed; }
  const QString& title() const { return content_.title; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Content content_;
};

// A section title of the sheet: upper case, dim, 0.85 × the body size,
// weight 500; an optional trailing control after 6 px.
QWidget* layerSectionHeader(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);

// One line of rows that scrolls sideways, 8 px between rows.
QWidget* layerChipStrip(const std::vector<QWidget*>& rows, QWidget* parent = nullptr);

}  // namespace orvane::map
