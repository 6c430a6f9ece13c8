#pragma once
// The interpolation system of a neighbourhood that moves from node to node.
//
// For z(p) = sum w_a k(p - p_a) + c with K w + c 1 = z, 1'w = 0 (kriging in dual form, radial
// basis functions), adding a constant s to every entry of K changes neither w nor the
// estimates, only c. With a conditionally negative definite kernel and s large enough,
// M = s 11' - K is positive definite, so the system is solved through a Cholesky factor of M.
//
// Neighbouring nodes share most of their points (a step along a row trades two or three of
// 64), so the factor is carried along: a point that leaves drops out by a rank-one update of
// the rows after it, a point that arrives is appended by one triangular solve. Both steps
// are backward stable; each solution is still checked against the system itself and a
// fresh factorisation is made when it is not accurate, or when most of the points changed.
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "grid/DataFile.h"

namespace zarnik::grid::detail {

template <typename KernelFunction>
class MovingSystem {
 public:
  // `kernel(dx, dy)` is evaluated on the differences of `points`; at most `capacity` points
  // form a neighbourhood.
  // `travel` is the direction in which the nodes move (along a row): a fresh factor puts
  // the points the nodes will leave behind first at its end, where they drop out cheaply.
  MovingSystem(const std::vector<DataPoint>& points, const KernelFunction& kernel, int capacity, double travelX,
               double travelY)
      : points_(points),
        travelX_(travelX),
        travelY_(travelY),
        kernel_(kernel),
        capacity_(capacity),
        factor_(capacity, capacity),
        matrix_(capacity, capacity),
        work_(capacity),
        ones_(capacity),
        values_(capacity),
        weights_(capacity) {}

  // Makes `subset` (sorted point indices) the neighbourhood and solves its system. False when
  // this form cannot solve it accurately (the caller then solves it another way).
  bool Solve(const std::vector<int>& subset) {
    if (static_cast<int>(subset.size()) > capacity_ || subset.size() < 2) return false;
    if (valid_ && subset == sorted_) return true;
    if (valid_ && Follow(subset) && SolveFactored()) return true;
    if (Refactor(subset) && SolveFactored()) return true;
    valid_ = false;
    return false;
  }

  // Forgets the factor: the next Solve starts afresh. Called at the start of each row, so
  // that a row's results do not depend on which rows the same thread solved before.
  void Reset() { valid_ = false; }

  // The estimate at (x, y) with the weights of the last successful Solve.
  double Estimate(double x, double y) const {
    double sum = constant_;
    for (int a = 0; a < size_; ++a) {
      const DataPoint& p = points_[order_[a]];
      sum += weights_(a) * kernel_(x - p.x, y - p.y);
    }
    return sum;
  }

 private:
  // A fresh factor of the system of `subset`, in its order.
  bool Refactor(const std::vector<int>& subset) {
    valid_ = false;
    size_ = static_cast<int>(subset.size());
    order_ = subset;
    sorted_ = subset;
    auto ahead = [&](int point) { return points_[point].x * travelX_ + points_[point].y * travelY_; };
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
      const double aheadA = ahead(a), aheadB = ahead(b);
      return aheadA != aheadB ? aheadA > aheadB : a < b;
    });
    double largest = 0;
    const double diagonal = kernel_(0, 0);
    for (int b = 0; b < size_; ++b) {
      const DataPoint& pb = points_[order_[b]];
      matrix_(b, b) = diagonal;
      for (int a = b + 1; a < size_; ++a) {
        const DataPoint& pa = points_[order_[a]];
        const double k = kernel_(pa.x - pb.x, pa.y - pb.y);
        matrix_(a, b) = k;
        largest = std::max(largest, std::fabs(k));
      }
    }
    shift_ = 2 * std::max(largest, std::fabs(diagonal));
    if (!(shift_ > 0) || !std::isfinite(shift_)) return false;
    for (int b = 0; b < size_; ++b)
      for (int a = b; a < size_; ++a) matrix_(a, b) = shift_ - matrix_(a, b);
    auto block = factor_.topLeftCorner(size_, size_);
    block.template triangularView<Eigen::Lower>() = matrix_.topLeftCorner(size_, size_);
    Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>, Eigen::Lower> llt(block);
    if (llt.info() != Eigen::Success) return false;
    const auto lower = factor_.topLeftCorner(size_, size_).template triangularView<Eigen::Lower>();
    ones_.head(size_).setOnes();
    for (int a = 0; a < size_; ++a) values_(a) = points_[order_[a]].z;
    lower.solveInPlace(ones_.head(size_));
    lower.solveInPlace(values_.head(size_));
    updates_ = 0;
    valid_ = true;
    return true;
  }

  // Carries the factor over to `subset`; false when a fresh one is the better way.
  bool Follow(const std::vector<int>& subset) {
    leaving_.clear();
    arriving_.clear();
    std::set_difference(sorted_.begin(), sorted_.end(), subset.begin(), subset.end(), std::back_inserter(leaving_));
    std::set_difference(subset.begin(), subset.end(), sorted_.begin(), sorted_.end(), std::back_inserter(arriving_));
    if (leaving_.empty() && arriving_.empty()) return true;
    const int changes = static_cast<int>(leaving_.size() + arriving_.size());
    // A large change costs more in updates than a new factor, and many updates in a row
    // are better ended by one.
    if (3 * changes > size_ || 2 * (updates_ + changes) > size_) return false;
    for (const int point : leaving_) Remove(static_cast<int>(std::find(order_.begin(), order_.end(), point) - order_.begin()));
    for (const int point : arriving_)
      if (!Append(point)) return valid_ = false;
    updates_ += changes;
    sorted_ = subset;
    return true;
  }

  // Drops position r: the rows after it absorb its column by a rank-one update.
  void Remove(int r) {
    const int n = size_;
    for (int i = r + 1; i < n; ++i) work_(i) = factor_(i, r);
    // The update is a sequence of plane rotations of [L22 l]; the same rotations carry the
    // forward solutions L y = 1 and L y = z over to the new factor.
    double* x = work_.data();
    double oneLeft = ones_(r), valueLeft = values_(r);
    for (int k = r + 1; k < n; ++k) {
      const double diagonal = factor_(k, k), xk = x[k];
      const double root = std::sqrt(diagonal * diagonal + xk * xk);
      const double c = root / diagonal, s = xk / diagonal, inverse = diagonal / root;
      const double cosine = inverse, sine = xk / root;
      const double one = ones_(k), value = values_(k);
      ones_(k) = cosine * one + sine * oneLeft;
      oneLeft = cosine * oneLeft - sine * one;
      values_(k) = cosine * value + sine * valueLeft;
      valueLeft = cosine * valueLeft - sine * value;
      factor_(k, k) = root;
      double* column = &factor_(0, k);
      for (int i = k + 1; i < n; ++i) {
        const double updated = (column[i] + s * x[i]) * inverse;
        x[i] = c * x[i] - s * updated;
        column[i] = updated;
      }
    }
    // Close the gap of row and column r in the factor and in the system (lower triangles,
    // column by column).
    for (Eigen::MatrixXd* m : {&factor_, &matrix_}) {
      for (int j = 0; j < r; ++j) {
        double* column = &(*m)(0, j);
        for (int i = r; i + 1 < n; ++i) column[i] = column[i + 1];
      }
      for (int j = r + 1; j < n; ++j) {
        const double* from = &(*m)(j, j);
        double* to = &(*m)(j - 1, j - 1);
        for (int i = 0; i < n - j; ++i) to[i] = from[i];
      }
    }
    for (int i = r; i + 1 < n; ++i) {
      ones_(i) = ones_(i + 1);
      values_(i) = values_(i + 1);
    }
    order_.erase(order_.begin() + r);
    --size_;
  }

  // Appends a point as the last row: one forward substitution.
  bool Append(int point) {
    const int n = size_;
    const DataPoint& p = points_[point];
    for (int j = 0; j < n; ++j) {
      const DataPoint& q = points_[order_[j]];
      matrix_(n, j) = shift_ - kernel_(p.x - q.x, p.y - q.y);
    }
    matrix_(n, n) = shift_ - kernel_(0, 0);
    auto row = work_.head(n);
    row = matrix_.row(n).head(n).transpose();
    factor_.topLeftCorner(n, n).template triangularView<Eigen::Lower>().solveInPlace(row);
    const double pivot = matrix_(n, n) - row.squaredNorm();
    if (!(pivot > 0) || !std::isfinite(pivot)) return false;
    factor_.row(n).head(n) = row.transpose();
    const double diagonal = std::sqrt(pivot);
    factor_(n, n) = diagonal;
    ones_(n) = (1 - row.dot(ones_.head(n))) / diagonal;
    values_(n) = (p.z - row.dot(values_.head(n))) / diagonal;
    order_.push_back(point);
    ++size_;
    return true;
  }

  // w = M^-1 (c 1 - z) with c chosen so that 1'w = 0, from the factor and the forward
  // solutions L y = 1 (ones_) and L y = z (values_); accepted when the
  // residual of the system is as small as rounding allows for it.
  bool SolveFactored() {
    const int n = size_;
    const auto lower = factor_.topLeftCorner(n, n).template triangularView<Eigen::Lower>();
    const auto ones = ones_.head(n);
    const auto values = values_.head(n);
    const double total = ones.squaredNorm();
    constant_ = ones.dot(values) / total;
    auto weights = weights_.head(n);
    weights = constant_ * ones - values;
    lower.transpose().solveInPlace(weights);
    // The residual of K w + c 1 = z, with K = s 11' - M and 1'w = 0.
    const double sum = weights.sum();
    double residual2 = 0, z2 = 0;
    auto system = matrix_.topLeftCorner(n, n).template selfadjointView<Eigen::Lower>();
    work_.head(n).noalias() = system * weights;
    for (int a = 0; a < n; ++a) {
      const double z = points_[order_[a]].z;
      const double r = shift_ * sum - work_(a) + constant_ - z;
      residual2 += r * r;
      z2 += z * z;
    }
    const double bound = 1e-10 * (n * shift_ * (weights.norm() + std::fabs(constant_)) + std::sqrt(z2)) + 1e-300;
    if (!std::isfinite(residual2) || std::sqrt(residual2) + std::fabs(sum) * n * shift_ > bound) return false;
    return true;
  }

  const std::vector<DataPoint>& points_;
  double travelX_, travelY_;
  KernelFunction kernel_;
  int capacity_;
  Eigen::MatrixXd factor_;  // lower Cholesky factor of M, in the order of order_
  Eigen::MatrixXd matrix_;  // lower triangle of M, same order
  // work_: scratch; ones_, values_: solutions of L y = 1 and L y = z; weights_: w.
  Eigen::VectorXd work_, ones_, values_, weights_;
  std::vector<int> order_, sorted_, leaving_, arriving_;
  double shift_ = 0, constant_ = 0;
  int size_ = 0, updates_ = 0;
  bool valid_ = false;
};

}  // namespace zarnik::grid::detail
