#include "common/widgets/dialogs/popup_dismissers.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace orvane::common::inline widgets {
namespace {

struct Dismisser {
  std::uint64_t id;
  std::function<void()> close;
};

std::vector<Dismisser>& registered() {
  static std::vector<Dismisser> list;
  return list;
}

}  // namespace

std::function<void()> registerPopupDismisser(std::function<void()> close) {
  static std::uint64_t nextId = 0;
  const std::uint64_t id = ++nextId;
  registered().push_back({id, std::move(close)});
  return [id] { std::erase_if(registered(), [id](const Dismisser& d) { return d.id == id; }); };
}

std::vector<std::function<void()>> popupDismissers() {
  std::vector<std::function<void()>> out;
  for (const Dismisser& d : registered()) out.push_back(d.close);
  return out;
}

bool dismissNewestPopup() {
  if (registered().empty()) return false;
  // A copy: the callback removes its own entry.
  const std::function<void()> close = registered().back().close;
  close();
  return true;
}

void dismissAllPopups() {
  // Closing one popup may close or open others: take them one at a time.
  std::vector<std::function<void()>> all = popupDismissers();
  std::reverse(all.begin(), all.end());
  for (const auto& close : all) close();
}

}  // namespace orvane::common::widgets
