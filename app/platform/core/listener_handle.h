#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvane::platform {

// A registration (listener, subscription) that removes itself: call remove() or
// let the handle go out of scope. release() keeps the registration for as long
// as the listened object lives. Safe to outlive the listened object.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  explicit ListenerHandle(std::function<void()> remover) : remover_(std::move(remover)) {}
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ListenerHandle(ListenerHandle&& other) noexcept : remover_(std::exchange(other.remover_, {})) {}
  ListenerHandle& operator=(ListenerHandle&& other) noexcept {
    if (this != &other) {
      remove();
      remover_ = std::exchange(other.remover_, {});
    }
    return *this;
  }
  ~ListenerHandle() { remove(); }

  // Removes the registration; a second call does nothing.
  void remove() {
    if (auto remover = std::exchange(remover_, {})) remover();
  }
  // Gives up the handle without removing the registration.
  void release() { remover_ = {}; }
  bool active() const { return static_cast<bool>(remover_); }

 private:
  std::function<void()> remover_;
};

// An insertion-ordered list of callbacks for one event. Delivery calls the
// listeners registered when it starts; one removed during the delivery is
// skipped. An exception from a listener ends the delivery and reaches the caller.
// Used on one thread (the UI loop).
template <typename... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerList() : entries_(std::make_shared<Entries>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  ListenerHandle add(Callback callback) {
    auto entry = std::make_shared<Entry>(Entry{std::move(callback), false});
    entries_->push_back(entry);
    std::weak_ptr<Entries> weakEntries = entries_;
    std::weak_ptr<Entry> weakEntry = entry;
    return ListenerHandle([weakEntries, weakEntry] {
      auto entries = weakEntries.lock();
      auto e = weakEntry.lock();
      if (!entries || !e) return;
      e->removed = true;
      std::erase(*entries, e);
    });
  }

  void notify(Args... args) const {
    const Entries snapshot = *entries_;
    for (const auto& entry : snapshot) {
      if (!entry->removed) entry->callback(args...);
    }
  }

  // Removes every listener; those a delivery in progress has not reached yet
  // are skipped. Their handles become no-ops.
  void clear() {
    for (const auto& entry : *entries_) entry->removed = true;
    entries_->clear();
  }

  std::size_t size() const { return entries_->size(); }
  bool empty() const { return entries_->empty(); }

 private:
  struct Entry {
    Callback callback;
    bool removed;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  std::shared_ptr<Entries> entries_;
};

}  // namespace orvane::platform
