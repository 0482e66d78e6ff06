#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "home/menu/ports.h"

class QVBoxLayout;

namespace orvane::home {

// The body of a tool group's sheet: the group's tool cards as tiles, in the
// stored order merged with the group's own, each with buttons that move it
// up or down; a move is stored at once. A tile opens its tool's page.
class ToolGroupBody : public QWidget {
 public:
  explicit ToolGroupBody(home::ToolGroupRequest request, QWidget* parent = nullptr);

  const std::vector<std::string>& order() const { return order_; }
  // Moves the tool at `from` one place up (-1) or down (+1); nothing at the ends.
  void moveTool(std::size_t from, int direction);

 private:
  void rebuild();

  home::ToolGroupRequest request_;
  std::vector<std::string> order_;
  QVBoxLayout* rows_;
};

// Shows the group's sheet from `context`, titled by the request.
void showToolGroupSheet(const QWidget* context, home::ToolGroupRequest request);

}  // namespace orvane::home
