#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {

class OverlayHost;

// Where an overlay entry's widget sits in its host.
struct OverlayPlacement {
  enum class Kind { fill, aligned, anchored };
  Kind kind = Kind::fill;
  QMargins margins{};
  Qt::Alignment alignment{};
  QPointer<QWidget> anchor{};
  Qt::Edge side = Qt::BottomEdge;
  int gap = 0;

  // The whole host, less the margins.
  static OverlayPlacement fill(QMargins margins = {});
  // The widget at its size hint, aligned inside the host less the margins.
  static OverlayPlacement aligned(Qt::Alignment alignment, QMargins margins = {});
  // The widget at its size hint beside `anchor` on `side`, `gap` pixels away,
  // flipped to the other side when it does not fit and kept inside the host.
  static OverlayPlacement anchored(QWidget* anchor, Qt::Edge side = Qt::BottomEdge, int gap = 4);
};

// A handle on one layer of an OverlayHost. Copies refer to the same layer; a
// handle outliving its layer is harmless (remove() then does nothing).
class OverlayEntry {
 public:
  OverlayEntry() = default;

  // The layer's widget, or nullptr once removed.
  QWidget* widget() const;
  // Whether the layer is still in its host.
  bool isMounted() const;
  // Takes the layer out of its host and deletes its widget (deferred, so a
  // widget may remove its own layer from its event handlers); later calls do
  // nothing.
  void remove() const;
  // Lays the layer out again and repaints it, after its content, size hint or
  // anchor changed.
  void rebuild() const;

  bool operator==(const OverlayEntry& other) const;

 private:
  friend class OverlayHost;
  struct Record;
  explicit OverlayEntry(std::weak_ptr<Record> record) : record_(std::move(record)) {}
  std::weak_ptr<Record> record_;
};

// An overlay layer over a window's or pane's content: widgets stacked above
// the content, in entry order (later entries on top), each placed by its
// OverlayPlacement and laid out again when the host resizes. Popups, barriers
// and toasts go here; each Navigator keeps its routes in one. The host
// provides itself as a scope, so OverlayHost::of(widget) finds the nearest.
//
//   auto entry = OverlayHost::of(this)->insert(new Hint(text),
//                                              OverlayPlacement::anchored(button, Qt::TopEdge));
//   ...
//   entry.remove();
class OverlayHost : public QWidget {
 public:
  // Toast margins from the host's edges, logical pixels.
  static constexpr int kToastMargin = 16;

  explicit OverlayHost(QWidget* parent = nullptr);
  ~OverlayHost() override;

  // The nearest host above `widget` (itself included), or nullptr.
  static OverlayHost* of(const QWidget* widget);
  // The outermost host above `widget`: the window's.
  static OverlayHost* rootOf(const QWidget* widget);

  // The widget under every entry, filling the host; the host takes ownership
  // and deletes a previous content widget.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

  // Adds `widget` (taking ownership) as the top layer.
  OverlayEntry insert(QWidget* widget, OverlayPlacement placement = {});
  // Adds it right above / below `other`; on top / at the bottom when `other`
  // is no longer mounted.
  OverlayEntry insertAbove(const OverlayEntry& other, QWidget* widget, OverlayPlacement placement = {});
  OverlayEntry insertBelow(const OverlayEntry& other, QWidget* widget, OverlayPlacement placement = {});
  // Takes `replaced` out first (nothing when it is no longer mounted), then
  // adds `widget` as the top layer: a layer raised above what opened since.
  OverlayEntry replace(const OverlayEntry& replaced, QWidget* widget, OverlayPlacement placement = {});

  // A full-host barrier layer on top; a tap calls onTap when dismissible.
  OverlayEntry insertBarrier(QColor color, bool dismissible, std::function<void()> onTap = {});

  // Shows `popup` beside `anchor` on top of everything, over a transparent
  // barrier: a tap outside removes it and then calls onDismiss. The barrier
  // goes with the popup's entry.
  OverlayEntry showPopup(QWidget* popup, QWidget* anchor, Qt::Edge side = Qt::BottomEdge, int gap = 4,
                         std::function<void()> onDismiss = {});

  // Shows `toast` at the bottom centre, kToastMargin from the edges, above
  // every layer present, and removes it after `duration` (animation clock).
  OverlayEntry showToast(QWidget* toast, std::chrono::milliseconds duration = std::chrono::seconds(4));

  // The mounted layers, bottom to top.
  std::vector<OverlayEntry> entries() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class OverlayEntry;
  using RecordPtr = std::shared_ptr<OverlayEntry::Record>;

  OverlayEntry insertAt(std::size_t index, QWidget* widget, OverlayPlacement placement);
  std::size_t indexOf(const OverlayEntry& entry) const;
  void removeRecord(const OverlayEntry::Record* record);
  void layoutEntry(OverlayEntry::Record& record);
  void restack();

  QWidget* content_ = nullptr;
  std::vector<RecordPtr> records_;
};

}  // namespace orvane::platform::ui
