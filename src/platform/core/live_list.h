// The live components of one kind, in creation order: they join on enable and leave on disable,
// so that a system reads its own without going over every component of the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/component.h"

namespace sky {

template <class T>
class LiveList {
  public:
    void Join(T& c) {
        // Components mostly enable in creation order: the place is nearly always the end.
        auto at = std::upper_bound(
            items_.begin(), items_.end(), c.createdOrder(),
            [](std::uint64_t order, const T* x) { return order < x->createdOrder(); });
        items_.insert(at, &c);
    }
    void Leave(T& c) { std::erase(items_, &c); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace sky
