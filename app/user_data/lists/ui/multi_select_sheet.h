#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// Shows `presenter`'s sheet for choosing several options: the title, one
// check row per label in order, Clear (unticks all) and Apply. Answers the
// ticked indices on Apply (possibly none ticked), none when the sheet is
// closed otherwise. The caller's `initial` set is not changed.
using MultiSelectPresenter =
    std::function<QCoro::Task<nlohmann::json>(const QWidget* context, std::function<QWidget*()> builder)>;
QCoro::Task<std::optional<std::set<std::size_t>>> showMultiSelectIndices(const QWidget* context, QString title,
                                                                         std::vector<QString> labels,
                                                                         std::set<std::size_t> initial,
                                                                         MultiSelectPresenter presenter = {});

// The same over values: `options` in order, labelled by `labelOf`.
template <typename T>
QCoro::Task<std::optional<std::set<T>>> showMultiSelectSheet(const QWidget* context, std::vector<T> options,
                                                             QString title, std::set<T> initial,
                                                             std::function<QString(const T&)> labelOf,
                                                             MultiSelectPresenter presenter = {}) {
  std::vector<QString> labels;
  std::set<std::size_t> ticked;
  for (std::size_t i = 0; i < options.size(); ++i) {
    labels.push_back(labelOf(options[i]));
    if (initial.contains(options[i])) ticked.insert(i);
  }
  const auto chosen = co_await showMultiSelectIndices(context, std::move(title), std::move(labels),
                                                      std::move(ticked), std::move(presenter));
  if (!chosen) co_return std::nullopt;
  std::set<T> values;
  for (const std::size_t i : *chosen) values.insert(options[i]);
  co_return values;
}

}  // namespace orvane::user_data
