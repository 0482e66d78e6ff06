#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;

namespace orvane::user_data {

// The ways to get a model that the model source flow acts on.
enum class ModelSourceChoice { buildBlocks, importFile };

// One choice of the model source sheet: its icon in the accent colour, a
// title and a smaller dim subtitle; a tap calls back.
class ModelSourceTile : public QWidget {
 public:
  // Colours come from the theme above `styleFrom`.
  ModelSourceTile(std::string icon, QString title, QString subtitle, std::function<void()> onTap,
                  const QWidget* styleFrom, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
};

// The bottom sheet that asks how to get a model: build it with blocks ("Edit
// block model" when the marker has one) or import a model file. Each tile
// closes the sheet's route with its choice.
class ModelSourceSheet : public QWidget {
 public:
  // Texts and colours come from above `context` (the sheet is built before
  // it joins the window).
  ModelSourceSheet(const QWidget* context, bool hasBlockModel, QWidget* parent = nullptr);

  ModelSourceTile* buildTile() const { return build_; }
  ModelSourceTile* importTile() const { return import_; }

 private:
  ModelSourceTile* build_ = nullptr;
  ModelSourceTile* import_ = nullptr;
};

// Shows the sheet over `context` and answers the choice, none when dismissed.
QCoro::Task<std::optional<ModelSourceChoice>> showModelSourceSheet(const QWidget* context, bool hasBlockModel);

}  // namespace orvane::user_data
