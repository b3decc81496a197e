// The ordered list of object references that the model's lists are built on.
// It never owns what it holds: deleting an entry or destroying the list leaves
// the object alive.  Descendants that must know when references come and go
// override Notify.
#pragma once

#include "SysUtils.h"

#include <algorithm>
#include <vector>

namespace glimmerand {

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

template <typename T>
class TPointerList {
public:
  TPointerList() = default;
  TPointerList(const TPointerList&) = delete;
  TPointerList& operator=(const TPointerList&) = delete;
  virtual ~TPointerList() = default;

  int Count() const { return static_cast<int>(Items.size()); }

  T* Get(int index) const {
    CheckIndex(index, Count() - 1);
    return Items[static_cast<std::size_t>(index)];
  }

  void Put(int index, T* item) {
    CheckIndex(index, Count() - 1);
    T* old = Items[static_cast<std::size_t>(index)];
    Items[static_cast<std::size_t>(index)] = item;
    if (old) Notify(old, TListNotification::lnDeleted);
    if (item) Notify(item, TListNotification::lnAdded);
  }

  int Add(T* item) {
    Items.push_back(item);
    if (item) Notify(item, TListNotification::lnAdded);
    return Count() - 1;
  }

  void Insert(int index, T* item) {
    CheckIndex(index, Count());
    Items.insert(Items.begin() + index, item);
    if (item) Notify(item, TListNotification::lnAdded);
  }

  // Removes the entry; the object stays alive.
  void Delete(int index) {
    CheckIndex(index, Count() - 1);
    T* item = Items[static_cast<std::size_t>(index)];
    Items.erase(Items.begin() + index);
    if (item) Notify(item, TListNotification::lnDeleted);
  }

  // Removes the first entry holding item and returns its index, or -1.
  int Remove(T* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
  }

  int IndexOf(const T* item) const {
    auto it = std::find(Items.begin(), Items.end(), item);
    return it == Items.end() ? -1 : static_cast<int>(it - Items.begin());
  }

  void Exchange(int index1, int index2) {
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    std::swap(Items[static_cast<std::size_t>(index1)], Items[static_cast<std::size_t>(index2)]);
  }

  // Takes the entry out and inserts it again at newIndex.
  void Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(curIndex, Count() - 1);
    CheckIndex(newIndex, Count() - 1);
    T* item = Items[static_cast<std::size_t>(curIndex)];
    Items.erase(Items.begin() + curIndex);
    Items.insert(Items.begin() + newIndex, item);
  }

  void Clear() {
    std::vector<T*> old;
    old.swap(Items);
    for (T* item : old)
      if (item) Notify(item, TListNotification::lnDeleted);
  }

  void Capacity(int capacity) { Items.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }

  // The entries, for range-for over the list.
  const std::vector<T*>& List() const { return Items; }

protected:
  virtual void Notify(T* item, TListNotification action) {}

private:
  static void CheckIndex(int index, int last) {
    if (index < 0 || index > last) throw EListError(msg::ListIndexOutOfBounds(index));
  }

  std::vector<T*> Items;
};

}  // namespace glimmerand
