#include "grid/natural_spline.h"

namespace lorvi::grid {

double naturalSpline(const double* y, int n, double t, double* work) {
  if (n < 2) return y[0];
  // Second derivatives y2 by the tridiagonal sweep: s holds the elimination
  // factors, w the right-hand sides, then (in place) y2.
  double* s = work;
  double* w = work + n;
  s[0] = 0.0;
  w[0] = 0.0;
  for (int i = 1; i <= n - 2; ++i) {
    const double p = 0.5 * s[i - 1] + 2.0;
    s[i] = -0.5 / p;
    w[i] = (3.0 * (y[i + 1] - 2.0 * y[i] + y[i - 1]) - 0.5 * w[i - 1]) / p;
  }
  double* y2 = w;
  y2[n - 1] = 0.0;
  for (int k = n - 2; k >= 0; --k) y2[k] = s[k] * y2[k + 1] + w[k];

  if (t < 1.0) return y[0] + (y[1] - y[0] - y2[1] / 6.0) * (t - 1.0);
  if (t > n) return y[n - 1] + (y[n - 1] - y[n - 2] + y2[n - 2] / 6.0) * (t - n);
  if (t == n) return y[n - 1];
  // Between the samples a = y[k-1] and b = y[k] (positions k and k+1), with
  // f and g their second derivatives and d the distance from a.
  const int k = static_cast<int>(t);
  const double d = t - k;
  const double a = y[k - 1];
  const double b = y[k];
  const double f = y2[k - 1];
  const double g = y2[k];
  return a + d * (d * (d * (g - f) / 6.0 + f / 2.0) + (b - a - f / 3.0 - g / 6.0));
}

}  // namespace lorvi::grid
