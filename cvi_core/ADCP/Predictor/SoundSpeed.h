#pragma once

namespace kelpra {

// Speed of sound in sea water from temperature, salinity and depth.

// Coefficients of the UNESCO sea-water sound speed equation (C(S,T,P) = Cw + A S + B S^1.5
// + D S^2, each a polynomial in temperature and pressure).
struct SoundSpeedCoefficients;

// Chen and Millero (1977) as published with the UNESCO algorithms (Fofonoff and Millard
// 1983): temperature on the IPTS-68 scale.
extern const SoundSpeedCoefficients kChenMillero1977;
// The same equation refitted by Wong and Zhu (1995) for temperature on the ITS-90 scale.
extern const SoundSpeedCoefficients kWongZhu1995;

// Sound speed in m/s for temperature in degrees C (on the scale of the coefficients),
// salinity in ppt (PSU) and pressure in bar (gauge, 0 at the surface).
double unesco_sound_speed(const SoundSpeedCoefficients& c, double temperature_c,
                          double salinity_ppt, double pressure_bar);

// Pressure in dbar at a depth in m (Saunders 1981, "Practical conversion of pressure to
// depth", J. Phys. Oceanogr. 11: z = (1 - c1) p - c2 p^2 with c1 = (5.92 + 5.25 sin^2
// latitude) 1e-3 and c2 = 2.21e-6, solved for p). Negative depths give the surface.
double depth_to_pressure_dbar(double depth_m, double latitude_deg = 45.0);

struct SeaWaterSoundSpeed {
    double m_s = 0;             // speed of sound
    bool extrapolated = false;  // an input lies outside the range the equation was fitted on
};

// Sound speed in sea water for ITS-90 temperature, salinity and depth below the surface:
// Wong and Zhu's coefficients, with the depth turned into pressure at `latitude_deg` (45
// degrees where the site's latitude is not known; the latitude moves the result by less than
// 0.1 m/s at 1000 m). The equation holds for 0 to 40 degrees C, 0 to 40 ppt and 0 to 1000
// bar; outside that the result is the polynomial's extrapolation and is flagged.
SeaWaterSoundSpeed sea_water_sound_speed(double temperature_c, double salinity_ppt, double depth_m,
                                         double latitude_deg = 45.0);

// The speed as the panel's box holds it: rounded to two decimals (halves to even) and kept
// within the box's 1 to 20000 m/s.
double sound_speed_box_value(const SeaWaterSoundSpeed& c);

}  // namespace kelpra
