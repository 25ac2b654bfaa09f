// An ordered list that holds one counted reference on each element, released when the element
// is erased, the list is cleared or destroyed.
#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T> class Vector {
  public:
    using iterator = typename std::vector<RefPtr<T>>::iterator;
    using const_iterator = typename std::vector<RefPtr<T>>::const_iterator;

    Vector() = default;

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    T* at(int i) const { return (i >= 0 && i < size()) ? items_[static_cast<size_t>(i)].get() : nullptr; }
    T* front() const { return empty() ? nullptr : items_.front().get(); }
    T* back() const { return empty() ? nullptr : items_.back().get(); }

    void pushBack(T* obj) { items_.emplace_back(obj); }
    void insert(int index, T* obj)
    {
        index = std::clamp(index, 0, size());
        items_.insert(items_.begin() + index, RefPtr<T>(obj));
    }
    // Index of the first element that is obj, or -1.
    int getIndex(const T* obj) const
    {
        for (int i = 0; i < size(); ++i)
            if (items_[static_cast<size_t>(i)].get() == obj) return i;
        return -1;
    }
    bool contains(const T* obj) const { return getIndex(obj) >= 0; }
    void erase(int index)
    {
        if (index >= 0 && index < size()) items_.erase(items_.begin() + index);
    }
    // Erases the first occurrence of obj, or every occurrence when all is true.
    void eraseObject(const T* obj, bool all = false)
    {
        if (all) {
            std::erase_if(items_, [obj](const RefPtr<T>& p) { return p.get() == obj; });
        } else {
            erase(getIndex(obj));
        }
    }
    void popBack()
    {
        if (!items_.empty()) items_.pop_back();
    }
    void clear() { items_.clear(); }
    void shrinkToFit() { items_.shrink_to_fit(); }
    size_t capacity() const { return items_.capacity(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

  private:
    std::vector<RefPtr<T>> items_;
};

} // namespace engine
