/*
 * Predicts how far an instrument reaches and where its bins lie. The public
 * calculate_predicted_range() fills absent parameters from the defaults, checks once for failed
 * lookups and passes a complete RangeInputs to the engine function. That function selects the
 * frequency block, derives the sampling geometry and corrects the block's reference range for the
 * actual set-up, using calc_absorption() for the water. Failures end in a zero result, with a line
 * in the messages if the caller gave any.
 */
#include "ADCP/Predictor/Range.h"

#include <cmath>

#include "ADCP/AdcpCommands.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {
constexpr const char* kRangeMessage = "Error opening JSON file Range";
constexpr const char* kRangeInnerMessage = "Error getting the configuration file.  Range";
}  // namespace

PredictedRange calculate_predicted_range(const PredictionParams& p,
                                         const std::filesystem::path& file,
                                         PredictorMessages* messages) {
    return calculate_predicted_range(p, PredictorDefaults::read(file), messages);
}

PredictedRange calculate_predicted_range(const PredictionParams& p,
                                         const PredictorDefaults& defaults,
                                         PredictorMessages* messages) {
    // guarded() turns an exception thrown in the body into a message and the zero result.
    return guarded(kRangeMessage, PredictedRange{}, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kRangeMessage, messages)) return PredictedRange{};
        const auto D = Scope::Default;
        const auto T = Scope::Top;
        // value_or() evaluates its argument even when the parameter is present, so each key listed
        // here must exist in the file with the right kind, whatever the caller supplies. The
        // initialisers run in order, so the first bad key in this list is the one reported.
        const engine::RangeInputs in{
            .CWPON = p.CWPON.value_or(f.flag(D, "CWPON")),
            .CWPBB = p.CWPBB.value_or(f.whole(D, "CWPBB")),
            .CWPBS = p.CWPBS.value_or(f.number(D, "CWPBS")),
            .CWPBN = p.CWPBN.value_or(f.whole(D, "CWPBN")),
            .CWPBL = p.CWPBL.value_or(f.number(D, "CWPBL")),
            .CBTON = p.CBTON.value_or(f.flag(D, "CBTON")),
            .CBTBB = p.CBTBB.value_or(f.whole(D, "CBTBB")),
            .SystemFrequency = p.SystemFrequency.value_or(f.number(D, "SystemFrequency")),
            .BeamDiameter = p.BeamDiameter.value_or(f.number(T, "BeamDiameter")),
            .CyclesPerElement = p.CyclesPerElement.value_or(f.number(T, "CyclesPerElement")),
            .BeamAngle = p.BeamAngle.value_or(f.number(T, "BeamAngle")),
            .SpeedOfSound = p.SpeedOfSound.value_or(f.number(T, "SpeedOfSound")),
            .CWPBB_LagLength = p.CWPBB_LagLength.value_or(f.number(D, "CWPBB_LagLength")),
            .BroadbandPower = p.BroadbandPower.value_or(f.flag(T, "BroadbandPower")),
            .Salinity = p.Salinity.value_or(f.number(T, "Salinity")),
            .Temperature = p.Temperature.value_or(f.number(T, "Temperature")),
            .XdcrDepth = p.XdcrDepth.value_or(f.number(T, "XdcrDepth")),
        };
        if (f.report_failure(kRangeMessage, messages)) return PredictedRange{};
        return engine::_calculate_predicted_range(in, defaults, messages);
    });
}

namespace engine {

PredictedRange _calculate_predicted_range(const RangeInputs& in, const PredictorDefaults& defaults,
                                          PredictorMessages* messages) {
    PredictorFile f(defaults);
    if (!f.opened(kRangeInnerMessage, messages)) return {};
    const double NB_PROFILE_REF = f.number(Scope::Default, "NB_PROFILE_REF");
    // No block without a failure is a normal outcome: both reach figures stay 0, while the first
    // bin and the configured range are still worked out below.
    const auto block = f.select_block(in.SystemFrequency);
    if (f.report_failure(kRangeInnerMessage, messages)) return {};

    const double SpeedOfSound = in.SpeedOfSound == 0 ? 1490 : in.SpeedOfSound;  // m/s, sea water
    const bool narrowband = in.CWPBB == static_cast<int>(eCWPBB_TransmitPulseType::NARROWBAND);
    const auto g = sampling_geometry({.SystemFrequency = in.SystemFrequency,
                                      .block = block ? &*block : nullptr,
                                      .CyclesPerElement = in.CyclesPerElement,
                                      .BeamAngle = in.BeamAngle,
                                      .SpeedOfSound = SpeedOfSound,
                                      .CWPBB_LagLength = in.CWPBB_LagLength,
                                      .CWPBS = in.CWPBS});

    PredictedRange r;
    if (block) {
        const FreqBlock& b = *block;
        const double waveLength = SpeedOfSound / in.SystemFrequency;
        // Directivity in dB from the transducer's circumference in wavelengths; dIb is the same
        // for the block's reference diameter, and only their difference enters dB.
        const double dI = 20 * maths::log10(std::numbers::pi * in.BeamDiameter / waveLength);
        const double absorption = calc_absorption(in.SystemFrequency, SpeedOfSound, in.Salinity,
                                                  in.Temperature, in.XdcrDepth);
        // Compares the vertical share of a slanted beam with that at the reference angle; equal
        // angles give 1.
        const double rScale = cos_deg(in.BeamAngle) / cos_deg(b.BEAM_ANGLE);
        const double dIb = 20 * maths::log10(std::numbers::pi * b.DIAM / waveLength);
        double dB = 0;
        if (b.BIN != 0 && in.CyclesPerElement != 0) {
            // Gain in dB over the reference set-up, 0 when bin size, diameter and cycles per
            // element all equal the block's. Doubling the bin size alone adds about 3 dB.
            dB = 10 * maths::log10(in.CWPBS / b.BIN) + dI - dIb -
                 10 * maths::log10(b.CPE / in.CyclesPerElement);
        }
        // Shifts the reference range by the absorption difference: RANGE 100 with reference 0.10
        // and actual 0.15 dB/m gives 100 - 0.05 * 100 = 95 m.
        const double absorption_range = b.RANGE + (b.ABSORPTION_SCALE - absorption) * b.RANGE;

        if (in.CBTON) {
            // BIN serves as metres per dB here, so 3 dB with a BIN of 2 adds 6 m.
            double reach = absorption_range + b.BIN * dB;
            if (in.CBTBB == static_cast<int>(eCBTBB_Mode::NARROWBAND_LONG_RANGE))
                reach += 15 * b.BIN;
            r.bottom_track_m = non_negative(2 * rScale * reach);
        }
        if (in.CWPON) {
            double reach = absorption_range + b.BIN * dB;
            if (narrowband) reach += NB_PROFILE_REF * b.BIN;
            const double wpRange = rScale * reach;
            double xmtScale = 1;
            // Share of the time the coded pulse transmits. With 8 lag samples it is 7/8 at
            // broadband power and 1/8 without. Narrowband, or a lag of 0 samples, keeps 1, which
            // also avoids dividing by zero.
            if (!narrowband && g.lagSamples != 0) {
                xmtScale = in.BroadbandPower ? (g.lagSamples - 1) / g.lagSamples : 1 / g.lagSamples;
            }
            // Added to the range despite its name, so a negative value shortens it. With BIN 1, a
            // share of 1/8 gives about -9.03 + 1 = -8.03 m, and a share of 1 gives +1 m. It is not
            // scaled by the beam angle.
            const double rangeReduction =
                b.XMIT_W == 0 ? 0.0 : 10 * maths::log10(xmtScale) * b.BIN + 1.0;
            // Clamped after the sum, so that a reduction larger than the reach gives 0 and not a
            // negative range.
            r.water_profile_m = non_negative(wpRange + rangeReduction);
        }
    }

    // Distance from the end of the blank to the first bin, by pulse type. Narrowband adds 0.025 m
    // to the bin size, so a 4 m bin gives 4.025 m.
    double pos = 0;
    if (narrowband) {
        pos = (2 * in.CWPBS + 0.05) / 2;
    } else if (in.CWPBB > static_cast<int>(eCWPBB_TransmitPulseType::BROADBAND)) {
        pos = in.CWPBS;
    } else {
        // Half the sum of the code length after its first repeat, the bin and the lag. With 8 lag
        // samples, 3 repeats, 0.01 m per sample, a 0.2 m bin and a 0.075 m lag it is (0.16 + 0.2 +
        // 0.075) / 2 = 0.2175 m. Without a block the first term is 0.
        pos = (g.lagSamples * (g.codeRepeats - 1) * g.metersPerSample + in.CWPBS +
               in.CWPBB_LagLength) /
              2;
    }
    r.first_bin_m = finite_or_zero(in.CWPBL + pos);
    // A 1 m blank with 30 bins of 4 m gives 1 + 120 = 121 m, whatever the predicted reach.
    r.configured_m = finite_or_zero(in.CWPBL + in.CWPBS * in.CWPBN);
    return r;
}

}  // namespace engine

// Sums two relaxation terms and a plain water term. The formula works in kHz and dB/km, hence the
// division of the frequency by 1000 here and of each term by 1000 at the end.
double calc_absorption(double SystemFrequency, double SpeedOfSound, double Salinity,
                       double Temperature, double XdcrDepth) {
    if (SpeedOfSound == 0 || Salinity == 0 || SystemFrequency == 0) return 0.0;
    const double c = SpeedOfSound;
    const double S = Salinity;
    const double T = Temperature;
    const double z = XdcrDepth;
    const double pH = 8.0;
    const double P1 = 1.0;
    const double freq = SystemFrequency / 1000;
    const double freq2 = freq * freq;

    const double A1 = 8.68 / c * maths::pow(10.0, 0.78 * pH - 5);
    const double f1 = 2.8 * maths::pow(S / 35, 0.5) * maths::pow(10.0, 4 - 1245 / (273 + T));
    const double A2 = 21.44 * S / c * (1 + 0.025 * T);
    // A square is one factor of its product.
    const double P2 = 1 - 1.37e-4 * z + 6.2e-9 * (z * z);
    const double f2 = 8.17 * maths::pow(10.0, 8 - 1990 / (273 + T)) / (1 + 0.0018 * (S - 35));
    const double A3 = 4.93e-4 - 2.59e-5 * T + 9.11e-7 * (T * T);
    const double P3 = 1 - 3.83e-5 * z + 4.9e-10 * (z * z);

    // The fraction is one half where the frequency equals f1 and nears 1 far above it, so this
    // term levels off; the next does the same around f2. The last has no such limit and grows with
    // the square of the frequency.
    const double bar = A1 * P1 * f1 * freq2 / (freq2 + f1 * f1) / 1000;
    const double msr = A2 * P2 * f2 * freq2 / (freq2 + f2 * f2) / 1000;
    const double fa = A3 * P3 * freq2 / 1000;
    return finite_or_zero(bar + msr + fa);
}

}  // namespace kelpra
