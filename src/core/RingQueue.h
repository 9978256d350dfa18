#pragma once

#include <cstddef>
#include <vector>

// First-in first-out queue on a ring of slots that only ever grows. Unlike
// std::deque it never frees and re-allocates blocks while items flow through,
// so a pool or the bus's recycle queue in steady state touches no allocator.
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  void push_back(const T& value) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = value;
    ++count_;
  }

  T& front() { return slots_[head_]; }
  const T& front() const { return slots_[head_]; }

  void pop_front() {
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }

  // i-th item from the front.
  const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

  void clear() {
    while (!empty()) pop_front();
  }

 private:
  void Grow() {
    std::vector<T> bigger(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = slots_[(head_ + i) % slots_.size()];
    slots_.swap(bigger);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
