// The one-dimensional natural cubic spline (second derivative zero at both
// ends) through samples at unit spacing.
#pragma once

namespace lorvi::grid {

// Value at position t of the spline through y[0 .. n-1] placed at positions
// 1 .. n; beyond them the spline goes on as a straight line with its end
// slope. `work` has room for 2n doubles.
double naturalSpline(const double* y, int n, double t, double* work);

}  // namespace lorvi::grid
