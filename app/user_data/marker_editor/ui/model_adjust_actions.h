#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/models/core/mesh_model.h"
#include "user_data/marker_editor/core/model_adjust_action.h"

class QLabel;

namespace orvane::user_data {

// One repair of the model adjust panel: a rounded tile (the surface colour
// at 40 % on a border) with its icon in the accent colour over its label,
// centred. The label box is one line high, or two in compact mode, where the
// label's first space becomes a line break.
class ModelAdjustActionButton : public QWidget {
 public:
  ModelAdjustActionButton(std::string icon, QString label, std::function<void()> onTap, bool compact,
                          QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool compact() const { return compact_; }
  void setCompact(bool compact);
  QLabel* labelView() const { return text_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onTap_;
  bool compact_;
  QLabel* text_ = nullptr;
};

// The repairs that apply to a mesh (swap y and z for an imported model,
// reset the origin when the box is off centre, reset the bottom when it is
// off the ground) as buttons of equal width in one row, 8 pixels apart; all
// compact as soon as one label does not fit its share of the width on one
// line. Nothing (zero size) when none applies.
class ModelAdjustActions : public QWidget {
 public:
  struct Params {
    const common::MeshModel* mesh = nullptr;
    bool imported = false;
    // centre horizontally, drop to the bottom
    std::function<void(bool centre, bool bottom)> recentre;
    std::function<void()> swapAxes;
  };
  explicit ModelAdjustActions(Params params, QWidget* parent = nullptr);

  const std::vector<ModelAdjustAction>& actions() const { return actions_; }
  const std::vector<ModelAdjustActionButton*>& buttons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateCompact();

  std::vector<ModelAdjustAction> actions_;
  std::vector<ModelAdjustActionButton*> buttons_;
};

}  // namespace orvane::user_data
