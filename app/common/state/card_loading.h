#pragma once

namespace orvane::common::inline state {

// Ends a card's load, whether it succeeded or failed: the card no longer
// loads nor refreshes, and it rebuilds once. For a card that keeps the two
// flags itself.
template <class Rebuild>
void endLoading(bool& loading, bool& refreshing, Rebuild&& rebuild) {
  loading = false;
  refreshing = false;
  rebuild();
}

// The same for a card state with public `loading` and `refreshing` flags and
// a `notifyChanged` that rebuilds its view.
template <class CardState>
  requires requires(CardState& state) {
    state.loading = false;
    state.refreshing = false;
    state.notifyChanged();
  }
void endLoading(CardState& state) {
  endLoading(state.loading, state.refreshing, [&state] { state.notifyChanged(); });
}

}  // namespace orvane::common::state
