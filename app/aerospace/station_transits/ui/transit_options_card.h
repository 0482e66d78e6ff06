#pragma once

#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::aerospace {

// The OEM source switch: a faint panel with a check box (showing `selected`)
// and the label; a tap anywhere asks for the opposite state.
class OemSourceChip : public QWidget {
 public:
  OemSourceChip(bool selected, QString label, std::function<void(bool)> onUseOem, QWidget* parent = nullptr);
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool selected_;
  std::function<void(bool)> onUseOem_;
};

// The fields of the transit options card; every action is the page's.
struct TransitOptionsCardParams {
  bool useOem = false;
  bool oemOffered = false;  // OEM sets exist for the selection: the chart button works
  bool simultaneous = false;
  bool multiStation = false;  // more than one station is searched
  std::function<void(bool)> onUseOem{};
  std::function<void()> onWindowPill{};
  int windowMinutes = 60;  // -1: the same-instant option
  std::function<void()> onOemChart{};
};

// The simultaneous-window pill above a row of the OEM source switch and the
// OEM chart button. The pill is inert with one station searched; the chart
// button is inert (and dimmed) unless OEM sets are offered.
class TransitOptionsCard : public QWidget {
 public:
  explicit TransitOptionsCard(TransitOptionsCardParams params, QWidget* parent = nullptr);

  common::DropdownPill* windowPill() const { return pill_; }
  OemSourceChip* oemChip() const { return chip_; }
  QWidget* chartButton() const { return chart_; }
  // Whether the chart button has an action.
  bool chartEnabled() const { return params_.oemOffered && params_.onOemChart != nullptr; }

 private:
  TransitOptionsCardParams params_;
  common::DropdownPill* pill_ = nullptr;
  OemSourceChip* chip_ = nullptr;
  QWidget* chart_ = nullptr;
};

}  // namespace orvane::aerospace
