// Growable array used all over the DXF library. It owns its element array only (unless
// that was adopted from a memory pool); the elements (often pointers) belong to whoever
// fills it.
#pragma once

#include <climits>
#include <utility>

#include "dxf/util/dxfAssert.h"

template <class T>
class dxfArray {
 public:
  explicit dxfArray(int capacity = 4) {
    DXF_ASSERT(capacity >= 0);
    if (capacity > 0) {
      data = new T[capacity]();
      cap = capacity;
    }
  }
  ~dxfArray() { release(); }
  dxfArray(const dxfArray&) = delete;
  dxfArray& operator=(const dxfArray&) = delete;

  int count() const { return num; }
  int capacity() const { return cap < 0 ? -cap : cap; }

  // Replaces the elements with the `n` ones at `storage`, memory that belongs elsewhere (a
  // memory pool): used as it is until the array must grow, never freed by the array.
  void adopt(T* storage, int n) {
    DXF_ASSERT(n >= 0);
    release();
    num = n;
    if (n == 0) return;
    data = storage;
    cap = -n;
  }

  void append(const T& element) {
    if (num >= capacity()) grow(num + 1);
    data[num++] = element;
  }

  // Grows the array (capacity doubling) when the index lies beyond it and raises the
  // count to index + 1 when the index lies at or beyond the count.
  T& operator[](int idx) {
    DXF_ASSERT(idx >= 0);
    if (idx >= capacity()) grow(idx + 1);
    if (idx >= num) num = idx + 1;
    return data[idx];
  }
  // Reading form: the index must lie inside the array.
  const T& operator[](int idx) const {
    DXF_ASSERT(idx >= 0 && idx < num);
    return data[idx];
  }

  // Lowers the count; never raises it.
  void setCount(int n) {
    if (n >= 0 && n < num) num = n;
  }

  void insertAtFront(const T& element) { insertAt(0, element); }

  void insertAt(int idx, const T& element) {
    DXF_ASSERT(idx >= 0 && idx <= num);
    if (num >= capacity()) grow(num + 1);
    for (int i = num; i > idx; --i) data[i] = std::move(data[i - 1]);
    data[idx] = element;
    ++num;
  }

  void removeAt(int idx) {
    DXF_ASSERT(idx >= 0 && idx < num);
    for (int i = idx; i + 1 < num; ++i) data[i] = std::move(data[i + 1]);
    --num;
  }

  // Empties the array and makes room for `capacity` elements.
  void reset(int capacity) {
    DXF_ASSERT(capacity >= 0);
    num = 0;
    if (capacity != cap) {
      release();
      data = capacity > 0 ? new T[capacity]() : nullptr;
      cap = capacity;
    }
  }

  // Cuts the storage to exactly the count.
  void shrink() {
    if (capacity() == num) return;
    T* fresh = num > 0 ? new T[num]() : nullptr;
    for (int i = 0; i < num; ++i) fresh[i] = std::move(data[i]);
    release();
    data = fresh;
    cap = num;
  }

  T* elements() { return data; }
  const T* elements() const { return data; }

 private:
  void grow(int needed) {
    DXF_ASSERT(needed > 0);
    long long fresh = capacity() > 0 ? capacity() : 1;
    while (fresh < needed) fresh *= 2;
    DXF_ASSERT(fresh <= INT_MAX);
    T* block = new T[fresh]();
    for (int i = 0; i < num; ++i) block[i] = std::move(data[i]);
    release();
    data = block;
    cap = static_cast<int>(fresh);
  }

  // Frees the element array when the array owns it.
  void release() {
    if (cap >= 0) delete[] data;
    data = nullptr;
    cap = 0;
  }

  T* data = nullptr;
  int num = 0;
  int cap = 0;  // below zero: the array was adopted and holds -cap elements
};
