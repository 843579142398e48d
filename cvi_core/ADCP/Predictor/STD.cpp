/*
 * Estimates the horizontal velocity standard deviation of an ensemble with one of two formulas,
 * chosen by whether CWPBB is above 0. The path overload parses the defaults and forwards them; the
 * second overload fills unset parameters from them and hands a complete StdInputs to
 * engine::_calculate_std. The engine opens its own PredictorFile on the same defaults, because it
 * still needs the frequency block. Both formulas first find the deviation along a beam, then turn
 * it into a horizontal one averaged over CWPP pings.
 */
#include "ADCP/Predictor/STD.h"

#include <cmath>

#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {
constexpr const char* kStdMessage = "Error getting the configuration file.  STD";
}  // namespace

double calculate_std(const PredictionParams& p, const std::filesystem::path& file,
                     PredictorMessages* messages) {
    return calculate_std(p, PredictorDefaults::read(file), messages);
}

double calculate_std(const PredictionParams& p, const PredictorDefaults& defaults,
                     PredictorMessages* messages) {
    return guarded(kStdMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kStdMessage, messages)) return 0.0;
        const auto D = Scope::Default;
        const auto T = Scope::Top;
        // value_or evaluates its argument first, so each key is looked up even where the caller
        // supplied the value.
        const engine::StdInputs in{
            .CWPP = p.CWPP.value_or(f.whole(D, "CWPP")),
            .CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS")),
            .CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength")),
            .BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle")),
            .CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB")),
            .SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency")),
            .SpeedOfSound = p.SpeedOfSound.value_or(f.number(D, "SpeedOfSound")),
            .CyclesPerElement = p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement")),
            .SNR = p.SNR.value_or(f.number(T, "SNR")),
            .Beta = p.Beta.value_or(f.number(T, "Beta")),
            .NbFudge = p.NbFudge.value_or(f.number(T, "NbFudge")),
        };
        // The lookups above are not checked one by one; this single test has to come before their
        // values are used.
        if (f.report_failure(kStdMessage, messages)) return 0.0;
        return engine::_calculate_std(in, defaults, messages);
    });
}

namespace engine {

double _calculate_std(const StdInputs& in, const PredictorDefaults& defaults,
                      PredictorMessages* messages) {
    PredictorFile f(defaults);
    if (!f.opened(kStdMessage, messages)) return 0.0;
    const auto block = f.select_block(in.SystemFrequency);
    if (f.report_failure(kStdMessage, messages)) return 0.0;

    const double angle = deg_to_rad(in.BeamAngle);
    const double cosAngle = cos_deg(in.BeamAngle);
    // Decibels to a plain power ratio: an SNR of 20 gives 100.
    const double s = maths::pow(10.0, in.SNR / 10);

    if (in.CWPBB > 0) {
        // The block pointer refers to the local optional, which outlives this call; it is null
        // when no block was selected.
        const auto g = sampling_geometry({.SystemFrequency = in.SystemFrequency,
                                          .block = block ? &*block : nullptr,
                                          .CyclesPerElement = in.CyclesPerElement,
                                          .BeamAngle = in.BeamAngle,
                                          .SpeedOfSound = in.SpeedOfSound,
                                          .CWPBB_LagLength = in.CWPBB_LagLength,
                                          .CWPBS = in.CWPBS});
        double rho = 0;
        // A single code repeat makes the factor (1 - 1) / 1 = 0, so rho is 0 and the deviation
        // below stays 0.
        if (in.CWPBB == 1) {
            if (g.codeRepeats != 0 && in.SNR != 0) {
                rho = in.Beta * ((g.codeRepeats - 1) / g.codeRepeats) /
                      (1 + maths::pow(0.1, in.SNR / 10));
            }
        } else {
            rho = in.Beta;
        }
        double stdDevRadial = 0;
        // With no correlation the deviation is unbounded: no figure is given then.
        if (g.lagSamples != 0 && g.binSamples != 0 && rho != 0) {
            // The reference point is 118 lag samples, 14 bin samples and rho 0.5, which give
            // 0.034. The power of -2 makes half the correlation cost four times the deviation: rho
            // 0.25 gives 0.136.
            stdDevRadial = 0.034 * (118 / g.lagSamples) * std::sqrt(14 / g.binSamples) *
                           maths::pow(rho / 0.5, -2);
        }
        double stdDevSystem = 0;
        if (in.CWPP != 0) {
            // At beam angle 0 the sine would divide by zero, so the radial figure is returned
            // without ping averaging. At 20 degrees and one ping the divisor is 1.414 * 0.342, so
            // the horizontal figure is about 2.07 times the radial one; 100 pings cut it tenfold.
            stdDevSystem = in.BeamAngle == 0 ? stdDevRadial
                                             : stdDevRadial / std::sqrt(in.CWPP) / std::sqrt(2) /
                                                   maths::sin(angle);
        }
        return finite_or_zero(stdDevSystem);
    }

    const double nbLamda = in.SystemFrequency == 0 ? 0.0 : in.SpeedOfSound / in.SystemFrequency;
    const double nbTa = (in.SpeedOfSound == 0 || in.BeamAngle == 0 || cosAngle == 0)
                            ? 0.0
                            : 2 * in.CWPBS / in.SpeedOfSound / cosAngle;
    // The speed of sound cancels out, leaving the bin size over the cosine: 4 m at 20 degrees
    // gives about 4.26 m. A zero nbTa makes this 0, which skips the division below.
    const double nbL = 0.5 * in.SpeedOfSound * nbTa;
    double nbStdDevRadial = 0;
    if (nbL != 0 && in.SNR != 0) {
        // The root is the noise penalty and tends to 1 for a strong signal: s = 10 gives sqrt(1 +
        // 3.6 + 0.3), about 2.21.
        nbStdDevRadial = in.NbFudge * (in.SpeedOfSound * nbLamda / (8 * std::numbers::pi * nbL)) *
                         std::sqrt(1 + 36 / s + 30 / (s * s));
    }
    double nbStdDevHSystem = 0;
    if (in.CWPP != 0 && in.BeamAngle != 0) {
        nbStdDevHSystem = nbStdDevRadial / maths::sin(angle) / std::sqrt(2) / std::sqrt(in.CWPP);
    }
    return finite_or_zero(nbStdDevHSystem);
}

}  // namespace engine

}  // namespace kelpra
