// The distortion of any projection at a point, from the partial derivatives
// of its plane coordinates: the scale along the meridian and along the
// parallel, and the meridian convergence. Conformal methods have closed
// forms of their own; a method without one (the equal-area azimuthal) takes
// its derivatives by differences of its forward projection.
#pragma once

#include <functional>
#include <optional>

#include "geodesy/map_projection.h"

namespace lorvi {

// dE/dlambda, dE/dphi, dN/dlambda, dN/dphi, in metres per radian.
struct PlaneDerivatives {
  double eastingByLambda = 0.0;
  double eastingByPhi = 0.0;
  double northingByLambda = 0.0;
  double northingByPhi = 0.0;
};

// h, the scale along the meridian; k, along the parallel; gamma, the meridian
// convergence (radians): the angle from grid north to the image of the
// meridian, negative where the meridian leans west of grid north (east of
// the central meridian of a northern projection).
struct ProjectionFactors {
  double meridianScale = 1.0;
  double parallelScale = 1.0;
  double convergence = 0.0;
};

// The factors at `point` from the derivatives `d` there, on the ellipsoid
// (a, e2). Not finite at a pole, where the parallel has no length.
ProjectionFactors factorsFromDerivatives(const PlaneDerivatives& d, const GeographicPoint& point,
                                         double a, double e2);

using ForwardProjection = std::function<PlanePoint(const GeographicPoint&)>;

// The derivatives of `forward` at `point` by second-order differences; a
// point too near a pole for a step across it is differenced on its own side.
PlaneDerivatives differentiate(const ForwardProjection& forward, const GeographicPoint& point);

// The factors of `forward` at `point` on the ellipsoid (a, e2); nothing at a
// pole, where neither the convergence nor the scale along the parallel has a
// value, nor where they are not finite.
std::optional<ProjectionFactors> factorsOf(const ForwardProjection& forward,
                                           const GeographicPoint& point, double a, double e2);

// The scale and convergence that a projected point carries: the scale along
// the meridian, whose direction the convergence gives. For a conformal
// method it is the scale in every direction.
PointScale alongTheMeridian(const ProjectionFactors& factors);

}  // namespace lorvi
