/*
 * Predicts how many bytes a deployment records, from the size of one ensemble and the number of
 * ensembles or bursts that fit in its duration. Each calculator taking a file path reads the
 * defaults and hands over to its twin, which fills every input the caller left out, stops on a
 * failed read and passes plain values to the functions in `engine`. There the size comes from a
 * breakdown for one of two output formats, which the storage totals multiply up. A separate helper
 * turns a byte count into readable text.
 */
#include "ADCP/Predictor/DataStorage.h"

#include <array>
#include <cmath>

#include "ADCP/FloatText.h"

namespace kelpra {

namespace {

// One message serves the guard, the open check and the failed reads alike, so its text does not
// tell which of them stopped a calculation.
constexpr const char* kStorageMessage = "Error opening JSON file";

// The bound inputs of the three storage calculators; the flags in data-set order.
struct StorageInputs {
    std::string CEOUTPUT;
    int CWPBN = 0;
    int Beams = 0;
    // Entry i belongs to the key numbered i + 1: flags[0] to IsE0000001, flags[14] to IsE0000015.
    DataSetFlags flags{};
};

// Binds, in this order, CEOUTPUT, what `before_bins` binds, CWPBN, Beams, what
// `after_beams` binds and the fifteen flags: the parameter order of each calculator.
template <class BeforeBins, class AfterBeams>
StorageInputs bind_storage_inputs(const PredictionParams& p, PredictorFile& f,
                                  BeforeBins&& before_bins, AfterBeams&& after_beams) {
    const auto D = Scope::Default;
    StorageInputs in;
    // value_or evaluates its argument first, so the defaults are asked for the key even when the
    // caller gave the value. This holds for every input bound here. CEOUTPUT is looked up in the
    // Top scope, the others in Default.
    in.CEOUTPUT = p.CEOUTPUT.value_or(f.text(Scope::Top, "CEOUTPUT"));
    before_bins();
    in.CWPBN = p.CWPBN.value_or(f.whole(D, "CWPBN"));
    in.Beams = p.Beams.value_or(f.whole(D, "Beams"));
    after_beams();
    // Pointers into `p`, in data-set order; the order must match the key numbers, because the loop
    // pairs them by position alone.
    const std::array<const std::optional<bool>*, 15> given{
        &p.IsE0000001, &p.IsE0000002, &p.IsE0000003, &p.IsE0000004, &p.IsE0000005,
        &p.IsE0000006, &p.IsE0000007, &p.IsE0000008, &p.IsE0000009, &p.IsE0000010,
        &p.IsE0000011, &p.IsE0000012, &p.IsE0000013, &p.IsE0000014, &p.IsE0000015};
    char key[] = "IsE00000xx";
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Overwrites the two x's with the number's tens and units: i = 0 gives "01", i = 9 gives
        // "10", i = 14 gives "15".
        key[8] = static_cast<char>('0' + (i + 1) / 10);
        key[9] = static_cast<char>('0' + (i + 1) % 10);
        in.flags[i] = given[i]->value_or(f.flag(D, key));
    }
    return in;
}

// CVB ensemble: each data set that is on adds its 4-byte values plus 7 values of overhead;
// a 4-byte checksum and a 32-byte wrapper close every ensemble.
EnsembleBreakdown cvb_breakdown(int CWPBN, int Beams, const DataSetFlags& on) {
    constexpr double MATLAB_OVERHEAD = 7;
    constexpr double checksum = 4;
    constexpr double wrapper = 32;
    const double bins = CWPBN;
    const double beams = Beams;
    // With 30 bins and 4 beams this is 4 * (120 + 7) = 508 bytes for each of the first seven data
    // sets.
    const double profile = 4 * (bins * beams + MATLAB_OVERHEAD);
    // The position in this array is the data-set number less one, the same order as the flags, so
    // an entry cannot be moved or dropped alone. For 4 beams the tenth entry is 4 * (14 + 60 + 7)
    // = 324 bytes and the last 4 * (32 + 1 + 7) = 160.
    const std::array<double, 15> bytes{profile,
                                       profile,
                                       profile,
                                       profile,
                                       profile,
                                       profile,
                                       profile,
                                       4 * (23 + MATLAB_OVERHEAD),
                                       4 * (19 + MATLAB_OVERHEAD),
                                       4 * (14 + 15 * beams + MATLAB_OVERHEAD),
                                       0,  // NMEA data is not counted
                                       4 * (23 + MATLAB_OVERHEAD),
                                       4 * (30 + MATLAB_OVERHEAD),
                                       4 * (25 + MATLAB_OVERHEAD),
                                       4 * (8 * beams + 1 + MATLAB_OVERHEAD)};
    EnsembleBreakdown b;
    for (std::size_t i = 0; i < bytes.size(); ++i) b.data_set_bytes[i] = on[i] ? bytes[i] : 0;
    // Added whatever the flags say: with every data set off, an ensemble still counts 36 bytes.
    b.format_bytes = checksum + wrapper;
    return b;
}

// PD0 ensemble: always the same seven data types, whatever the flags say.
EnsembleBreakdown pd0_breakdown(int CWPBN, int Beams) {
    // Widened before the multiplication, so large bin and beam counts cannot overflow an int.
    const double cells = static_cast<double>(CWPBN) * Beams;
    const double header = 6 + 7;
    const double fixed_leader = 59;
    const double variable_leader = 65;
    const double velocity = 2 + 2 * cells;
    const double correlation = 2 + cells;
    const double echo_intensity = 2 + cells;
    const double percent_good = 2 + cells;
    const double bottom_track = 84;
    const double checksum = 2;
    EnsembleBreakdown b;
    // The whole size goes into format_bytes, as no part depends on a flag. It comes to 231 + 5 *
    // cells: 30 bins and 4 beams make 120 cells and 831 bytes.
    b.format_bytes = header + fixed_leader + variable_leader + velocity + correlation +
                     echo_intensity + percent_good + bottom_track + checksum;
    return b;
}

}  // namespace

double calculate_storage_amount(const PredictionParams& p, const std::filesystem::path& file,
                                PredictorMessages* messages) {
    // A caller with several predictions to make can read the defaults once and use the overload
    // that takes them.
    return calculate_storage_amount(p, PredictorDefaults::read(file), messages);
}

double calculate_burst_storage_amount(const PredictionParams& p, const std::filesystem::path& file,
                                      PredictorMessages* messages) {
    return calculate_burst_storage_amount(p, PredictorDefaults::read(file), messages);
}

double calculate_ensemble_size(const PredictionParams& p, const std::filesystem::path& file,
                               PredictorMessages* messages) {
    return calculate_ensemble_size(p, PredictorDefaults::read(file), messages);
}

EnsembleBreakdown calculate_ensemble_breakdown(const PredictionParams& p,
                                               const std::filesystem::path& file,
                                               PredictorMessages* messages) {
    return calculate_ensemble_breakdown(p, PredictorDefaults::read(file), messages);
}

double calculate_storage_amount(const PredictionParams& p, const PredictorDefaults& defaults,
                                PredictorMessages* messages) {
    // The lambda's returns must share one type, hence 0.0 and not 0. The two early returns keep
    // the engine from computing with inputs that could not be read.
    return guarded(kStorageMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kStorageMessage, messages)) return 0.0;
        double DeploymentDuration = 0, CEI = 0;
        const StorageInputs in = bind_storage_inputs(
            p, f, [] {},
            [&] {
                // These two belong to this calculator alone, so they land in locals captured by
                // reference instead of in StorageInputs. They are set by the time
                // bind_storage_inputs returns.
                DeploymentDuration =
                    p.DeploymentDuration.value_or(f.number(Scope::Default, "DeploymentDuration"));
                CEI = p.CEI.value_or(f.number(Scope::Default, "CEI"));
            });
        if (f.report_failure(kStorageMessage, messages)) return 0.0;
        return engine::_calculate_storage_amount(in.CEOUTPUT, in.CWPBN, in.Beams,
                                                 DeploymentDuration, CEI, in.flags);
    });
}

double calculate_burst_storage_amount(const PredictionParams& p, const PredictorDefaults& defaults,
                                      PredictorMessages* messages) {
    return guarded(kStorageMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kStorageMessage, messages)) return 0.0;
        const auto D = Scope::Default;
        int CBI_NumEns = 0;
        double CBI_BurstInterval = 0, DeploymentDuration = 0;
        const StorageInputs in = bind_storage_inputs(
            p, f,
            [&] {
                // The burst inputs are bound ahead of CWPBN, which keeps the lookups in this
                // calculator's parameter order.
                CBI_NumEns = p.CBI_NumEns.value_or(f.whole(D, "CBI_NumEns"));
                CBI_BurstInterval = p.CBI_BurstInterval.value_or(f.number(D, "CBI_BurstInterval"));
            },
            [&] {
                DeploymentDuration =
                    p.DeploymentDuration.value_or(f.number(D, "DeploymentDuration"));
            });
        if (f.report_failure(kStorageMessage, messages)) return 0.0;
        return engine::_calculate_burst_storage_amount(in.CEOUTPUT, CBI_NumEns, CBI_BurstInterval,
                                                       in.CWPBN, in.Beams, DeploymentDuration,
                                                       in.flags);
    });
}

double calculate_ensemble_size(const PredictionParams& p, const PredictorDefaults& defaults,
                               PredictorMessages* messages) {
    return guarded(kStorageMessage, 0.0, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kStorageMessage, messages)) return 0.0;
        // Size depends on neither duration nor interval, so both hooks are empty.
        const StorageInputs in = bind_storage_inputs(
            p, f, [] {}, [] {});
        if (f.report_failure(kStorageMessage, messages)) return 0.0;
        return engine::_calculate_ensemble_size(in.CEOUTPUT, in.CWPBN, in.Beams, in.flags);
    });
}

EnsembleBreakdown calculate_ensemble_breakdown(const PredictionParams& p,
                                               const PredictorDefaults& defaults,
                                               PredictorMessages* messages) {
    return guarded(kStorageMessage, EnsembleBreakdown{}, messages, [&] {
        PredictorFile f(defaults);
        if (!f.opened(kStorageMessage, messages)) return EnsembleBreakdown{};
        const StorageInputs in = bind_storage_inputs(
            p, f, [] {}, [] {});
        if (f.report_failure(kStorageMessage, messages)) return EnsembleBreakdown{};
        return engine::_calculate_ensemble_breakdown(in.CEOUTPUT, in.CWPBN, in.Beams, in.flags);
    });
}

namespace engine {

double _calculate_storage_amount(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                 double DeploymentDuration, double CEI, const DataSetFlags& flags) {
    const double size = _calculate_ensemble_size(CEOUTPUT, CWPBN, Beams, flags);
    // Days become seconds, divided by the seconds between ensembles: 30 days at a CEI of 2 give
    // 1,296,000 ensembles, at 831 bytes each 1,076,976,000 bytes. An interval of 0 counts as no
    // ensembles, which avoids the division.
    const double ensembles = CEI == 0 ? 0.0 : nearest_even(DeploymentDuration * 24 * 3600 / CEI);
    return non_negative(ensembles * size);
}

double _calculate_burst_storage_amount(const std::string& CEOUTPUT, int CBI_NumEns,
                                       double CBI_BurstInterval, int CWPBN, int Beams,
                                       double DeploymentDuration, const DataSetFlags& flags) {
    const double size = _calculate_ensemble_size(CEOUTPUT, CWPBN, Beams, flags);
    const double bytes_per_burst = CBI_NumEns * size;
    // Only the burst interval sets the count: 30 days at 3600 s give 720 bursts, and with 100
    // ensembles of 831 bytes in each, 59,832,000 bytes. An interval of 0 gives no bursts.
    const double bursts = CBI_BurstInterval == 0
                              ? 0.0
                              : nearest_even(DeploymentDuration * 3600 * 24 / CBI_BurstInterval);
    return non_negative(bytes_per_burst * bursts);
}

double _calculate_ensemble_size(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                const DataSetFlags& flags) {
    return non_negative(
        ensemble_total(_calculate_ensemble_breakdown(CEOUTPUT, CWPBN, Beams, flags)));
}

EnsembleBreakdown _calculate_ensemble_breakdown(const std::string& CEOUTPUT, int CWPBN, int Beams,
                                                const DataSetFlags& flags) {
    // The match is exact and case-sensitive; any other text gets the PD0 sizes, where the flags
    // play no part.
    const EnsembleBreakdown b =
        CEOUTPUT == "CVB" ? cvb_breakdown(CWPBN, Beams, flags) : pd0_breakdown(CWPBN, Beams);
    // A size the model reports as 0 (negative bins or beams) has no parts either.
    return non_negative(ensemble_total(b)) > 0 ? b : EnsembleBreakdown{};
}

// Gives the plain total, without the non_negative step that _calculate_ensemble_size applies.
double _calculate_cvb_ensemble_size(int CWPBN, int Beams, const DataSetFlags& flags) {
    return ensemble_total(cvb_breakdown(CWPBN, Beams, flags));
}

// Takes the flags only to share the CVB function's signature. The total is not limited either:
// -100 bins with 4 beams give 231 - 2000 = -1769.
double _calculate_pd0_ensemble_size(int CWPBN, int Beams, const DataSetFlags&) {
    return ensemble_total(pd0_breakdown(CWPBN, Beams));
}

}  // namespace engine

std::string bytes_2_human_readable(double count, PredictorMessages* messages) {
    // Written as a negated >= so that NaN, which fails every comparison, is refused along with
    // negative counts; isfinite refuses infinity.
    if (!(count >= 0) || !std::isfinite(count)) {
        if (messages) messages->note("!!! numberOfBytes can't be smaller than 0 !!!");
        return {};
    }
    static constexpr std::array<const char*, 5> kUnits{"bytes", "KB", "MB", "GB", "TB"};
    double x = count;
    std::size_t unit = 0;
    // Stops at the last unit, so larger counts stay in TB. 1536 is divided once and becomes 1.5
    // with unit KB, while 1023 stays in bytes.
    while (unit + 1 < kUnits.size() && x / 1024 >= 1) {
        x /= 1024;
        ++unit;
    }
    const std::string text = fixed_text(x, 1);
    if (text.empty()) return {};
    return text + " " + kUnits[unit];
}

}  // namespace kelpra
