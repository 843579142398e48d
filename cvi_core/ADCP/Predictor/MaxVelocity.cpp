#include "ADCP/Predictor/MaxVelocity.h"

#include <cmath>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Predictor/Maths.h"

namespace {
constexpr const char* kMaxVelocityMessage = "Error getting the configuration file.  MaxVelocity";
}  // namespace

double calculate_max_velocity(const PredictionParams& p, const std::filesystem::path& file,
                              PredictorMessages* messages) {
    return calculate_max_velocity(p, PredictorDefaults::read(file), messages);
}

double calculate_max_velocity(const PredictionParams& p, const PredictorDefaults& defaults,
                              PredictorMessages* messages) {
    return guarded(kMaxVelocityMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kMaxVelocityMessage, messages)) return 0.0;
        const auto D = Scope::Default;
        const auto T = Scope::Top;
        const int CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB"));
        const double CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength"));
        const double CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS"));
        const double BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle"));
        const double SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency"));
        const double SpeedOfSound = p.SpeedOfSound.value_or(f.number(T, "SpeedOfSound"));
        const double CyclesPerElement =
            p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement"));
        if (f.report_failure(kMaxVelocityMessage, messages)) return 0.0;
        return _calculate_max_velocity(CWPBB, CWPBB_LagLength, CWPBS, BeamAngle, SystemFrequency,
                                       SpeedOfSound, CyclesPerElement, defaults, messages);
    });
}

double _calculate_max_velocity(int CWPBB, double CWPBB_LagLength, double CWPBS, double BeamAngle,
                               double SystemFrequency, double SpeedOfSound, double CyclesPerElement,
                               const PredictorDefaults& defaults, PredictorMessages* messages) {
    PredictorFile f(defaults);
    if (!f.opened(kMaxVelocityMessage, messages)) return 0.0;
    const auto block = f.select_block(SystemFrequency);
    if (f.report_failure(kMaxVelocityMessage, messages)) return 0.0;

    if (CyclesPerElement == 0) CyclesPerElement = 1;
    if (SpeedOfSound == 0) SpeedOfSound = 1490;  // m/s, sea water
    const auto g = sampling_geometry(SystemFrequency, block ? &*block : nullptr, CyclesPerElement,
                                     BeamAngle, SpeedOfSound, CWPBB_LagLength, CWPBS);
    const double uaHz = g.lagSamples == 0 ? 0.0 : g.sampleRate / (2 * g.lagSamples);
    const double uaRadial =
        SystemFrequency == 0 ? 0.0 : uaHz * SpeedOfSound / (2 * SystemFrequency);

    if (BeamAngle == 0) return finite_or_zero(uaRadial);
    const double cosAngle = cos_deg(BeamAngle);
    if (cosAngle == 0) return 0.0;
    const double sinAngle = maths::sin(deg_to_rad(BeamAngle));
    if (CWPBB == static_cast<int>(eCWPBB_TransmitPulseType::NARROWBAND)) {
        const double Ta = 2 * CWPBS / SpeedOfSound / cosAngle;
        const double L = 0.5 * SpeedOfSound * Ta;
        return finite_or_zero(L / sinAngle);
    }
    return finite_or_zero(uaRadial / sinAngle);
}
