// Working values of one interpolation request: kept on the stack for the
// usual sizes, so that a request allocates nothing; larger ones use the heap.
#pragma once

#include <cstddef>
#include <vector>

namespace lorvi::grid {

class Scratch {
 public:
  explicit Scratch(size_t size)
      : heap_(size > kInlineSize ? size : 0), data_(size > kInlineSize ? heap_.data() : inline_) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  double* data() { return data_; }
  double& operator[](size_t k) { return data_[k]; }

 private:
  static constexpr size_t kInlineSize = 64;
  double inline_[kInlineSize];
  std::vector<double> heap_;
  double* data_;
};

}  // namespace lorvi::grid
