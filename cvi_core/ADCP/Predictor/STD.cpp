#include "ADCP/Predictor/STD.h"

#include <cmath>

#include "ADCP/Predictor/Maths.h"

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
        const int CWPP = p.CWPP.value_or(f.whole(D, "CWPP"));
        const double CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS"));
        const double CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength"));
        const double BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle"));
        const int CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB"));
        const double SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency"));
        const double SpeedOfSound = p.SpeedOfSound.value_or(f.number(D, "SpeedOfSound"));
        const double CyclesPerElement =
            p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement"));
        const double SNR = p.SNR.value_or(f.number(T, "SNR"));
        const double Beta = p.Beta.value_or(f.number(T, "Beta"));
        const double NbFudge = p.NbFudge.value_or(f.number(T, "NbFudge"));
        if (f.report_failure(kStdMessage, messages)) return 0.0;
        return _calculate_std(CWPP, CWPBS, CWPBB_LagLength, BeamAngle, CWPBB, SystemFrequency,
                              SpeedOfSound, CyclesPerElement, SNR, Beta, NbFudge, defaults,
                              messages);
    });
}

double _calculate_std(int CWPP, double CWPBS, double CWPBB_LagLength, double BeamAngle, int CWPBB,
                      double SystemFrequency, double SpeedOfSound, double CyclesPerElement,
                      double SNR, double Beta, double NbFudge, const PredictorDefaults& defaults,
                      PredictorMessages* messages) {
    PredictorFile f(defaults);
    if (!f.opened(kStdMessage, messages)) return 0.0;
    const auto block = f.select_block(SystemFrequency);
    if (f.report_failure(kStdMessage, messages)) return 0.0;

    const double angle = deg_to_rad(BeamAngle);
    const double cosAngle = cos_deg(BeamAngle);
    const double s = maths::pow(10.0, SNR / 10);

    if (CWPBB > 0) {
        const auto g =
            sampling_geometry(SystemFrequency, block ? &*block : nullptr, CyclesPerElement,
                              BeamAngle, SpeedOfSound, CWPBB_LagLength, CWPBS);
        double rho = 0;
        if (CWPBB == 1) {
            if (g.codeRepeats != 0 && SNR != 0) {
                rho =
                    Beta * ((g.codeRepeats - 1) / g.codeRepeats) / (1 + maths::pow(0.1, SNR / 10));
            }
        } else {
            rho = Beta;
        }
        double stdDevRadial = 0;
        // With no correlation the deviation is unbounded: no figure is given then.
        if (g.lagSamples != 0 && g.binSamples != 0 && rho != 0) {
            stdDevRadial = 0.034 * (118 / g.lagSamples) * std::sqrt(14 / g.binSamples) *
                           maths::pow(rho / 0.5, -2);
        }
        double stdDevSystem = 0;
        if (CWPP != 0) {
            stdDevSystem = BeamAngle == 0
                               ? stdDevRadial
                               : stdDevRadial / std::sqrt(CWPP) / std::sqrt(2) / maths::sin(angle);
        }
        return finite_or_zero(stdDevSystem);
    }

    const double nbLamda = SystemFrequency == 0 ? 0.0 : SpeedOfSound / SystemFrequency;
    const double nbTa = (SpeedOfSound == 0 || BeamAngle == 0 || cosAngle == 0)
                            ? 0.0
                            : 2 * CWPBS / SpeedOfSound / cosAngle;
    const double nbL = 0.5 * SpeedOfSound * nbTa;
    double nbStdDevRadial = 0;
    if (nbL != 0 && SNR != 0) {
        nbStdDevRadial = NbFudge * (SpeedOfSound * nbLamda / (8 * std::numbers::pi * nbL)) *
                         std::sqrt(1 + 36 / s + 30 / (s * s));
    }
    double nbStdDevHSystem = 0;
    if (CWPP != 0 && BeamAngle != 0) {
        nbStdDevHSystem = nbStdDevRadial / maths::sin(angle) / std::sqrt(2) / std::sqrt(CWPP);
    }
    return finite_or_zero(nbStdDevHSystem);
}
