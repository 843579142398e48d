#pragma once

namespace kelpra {

// Surface waves seen by a moored ADCP, by linear (Airy) wave theory. Every function returns 0
// for inputs that describe no wave (a period, height or water depth of 0 or less, or not
// finite).

// Standard gravity, m/s^2.
inline constexpr double kGravity_m_s2 = 9.80665;

// The wave number k, rad/m, of a wave of period `period_s` in water `depth_m` deep: the root
// of the dispersion relation w^2 = g k tanh(k h), w = 2 pi / T, to full double precision
// (Newton's method from an explicit estimate).
double wave_number_rad_m(double period_s, double depth_m);

// The amplitude of the horizontal orbital velocity, m/s, at `height_m` above the seabed under
// waves of height `wave_height_m` and period `period_s` in water `depth_m` deep:
// pi H / T x cosh(k z) / sinh(k h). Largest at the surface (z = h); heights outside the water
// column are taken at its ends.
double orbital_velocity_m_s(double wave_height_m, double period_s, double depth_m, double height_m);

}  // namespace kelpra
