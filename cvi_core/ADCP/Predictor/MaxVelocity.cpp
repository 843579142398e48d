/*
 * Computes the velocity at which the water profile becomes ambiguous. The file overload reads the
 * defaults and hands them to the second overload, which fills gaps in the parameters from them and
 * calls the engine function. That one opens the same defaults again to find the frequency block,
 * derives the lag from the sampling geometry and projects the radial limit onto the horizontal.
 */
#include "ADCP/Predictor/MaxVelocity.h"

#include <cmath>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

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
        // value_or evaluates its argument first, so the keys are looked up even when p sets the
        // values. A key missing from the defaults therefore fails the call.
        const engine::MaxVelocityInputs in{
            .CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB")),
            .CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength")),
            .CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS")),
            .BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle")),
            .SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency")),
            .SpeedOfSound = p.SpeedOfSound.value_or(f.number(T, "SpeedOfSound")),
            .CyclesPerElement = p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement")),
        };
        if (f.report_failure(kMaxVelocityMessage, messages)) return 0.0;
        return engine::_calculate_max_velocity(in, defaults, messages);
    });
}

namespace engine {

double _calculate_max_velocity(const MaxVelocityInputs& in, const PredictorDefaults& defaults,
                               PredictorMessages* messages) {
    PredictorFile f(defaults);
    if (!f.opened(kMaxVelocityMessage, messages)) return 0.0;
    const auto block = f.select_block(in.SystemFrequency);
    if (f.report_failure(kMaxVelocityMessage, messages)) return 0.0;

    const double CyclesPerElement = in.CyclesPerElement == 0 ? 1 : in.CyclesPerElement;
    const double SpeedOfSound = in.SpeedOfSound == 0 ? 1490 : in.SpeedOfSound;  // m/s, sea water
    const auto g = sampling_geometry({.SystemFrequency = in.SystemFrequency,
                                      .block = block ? &*block : nullptr,
                                      .CyclesPerElement = CyclesPerElement,
                                      .BeamAngle = in.BeamAngle,
                                      .SpeedOfSound = SpeedOfSound,
                                      .CWPBB_LagLength = in.CWPBB_LagLength,
                                      .CWPBS = in.CWPBS});
    // Half a cycle of phase per lag sets the limit. With 10 lag samples at 100000 Hz, uaHz is
    // 5000; at 300000 Hz and 1500 m/s that is 12.5 m/s along the beam, or 25 m/s horizontally at
    // 30 degrees.
    const double uaHz = g.lagSamples == 0 ? 0.0 : g.sampleRate / (2 * g.lagSamples);
    const double uaRadial =
        in.SystemFrequency == 0 ? 0.0 : uaHz * SpeedOfSound / (2 * in.SystemFrequency);

    // Must precede the divisions by sinAngle, which is 0 here. It also precedes the pulse type
    // test, so narrowband gets the radial limit too.
    if (in.BeamAngle == 0) return finite_or_zero(uaRadial);
    const double cosAngle = cos_deg(in.BeamAngle);
    if (cosAngle == 0) return 0.0;
    const double sinAngle = maths::sin(deg_to_rad(in.BeamAngle));
    if (in.CWPBB == static_cast<int>(eCWPBB_TransmitPulseType::NARROWBAND)) {
        const double Ta = 2 * in.CWPBS / SpeedOfSound / cosAngle;
        const double L = 0.5 * SpeedOfSound * Ta;
        return finite_or_zero(L / sinAngle);
    }
    return finite_or_zero(uaRadial / sinAngle);
}

}  // namespace engine

}  // namespace kelpra
