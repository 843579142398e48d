#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelpra {

// One command of a subsystem tab: the mnemonic and its already formatted argument text.
struct AdcpCmd {
    AdcpCmd(std::string cmd, std::string value) : cmd(std::move(cmd)), value(std::move(value)) {}

    // The command line for the subsystem at tab position `index`: "CWPON[a] 1" for
    // index 10. The index is written in lower-case hexadecimal.
    std::string to_str(int index) const;

    const std::string cmd;
    const std::string value;
};

// Water-profile transmit pulse type: the values of the CWPBB setting.
enum eCWPBB_TransmitPulseType : int {
    NARROWBAND = 0,
    BROADBAND = 1,
    NONCODED_PULSE_TO_PULSE = 2,
    BROADBAND_PULSE_TO_PULSE = 3,
    NONCODED_BROADBAND_PULSE_TO_PULSE = 4,
    BROADBAND_AMBIGUITY_RESOLVER = 5,
    BROADBAND_P2P_AMBIGUITY_RESOLVER = 6,
};

// Bottom-track mode: the values of the CBTBB setting. NA_n only keep the numbering.
enum eCBTBB_Mode : int {
    NARROWBAND_LONG_RANGE = 0,
    BROADBAND_CODED = 1,
    BROADBAND_NON_CODED = 2,
    NA_3 = 3,
    BROADBAND_NON_CODED_P2P = 4,
    NA_5 = 5,
    NA_6 = 6,
    AUTO_SWITCH_NARROWBAND_BB_NONCODED_BB_NONCODED_P2P = 7,
};

// Interval text "HH:MM:SS.hh" of a number of seconds (0 or more). Hours are not folded
// into days and may have more than two digits ("100:00:00.00"). Inputs with at most two
// decimals are reproduced exactly.
std::string sec_to_hmss(double seconds);

// The lines of a command description joined with line breaks (none before the first or
// after the last); an empty description gives an empty text.
std::string get_tooltip(const std::vector<std::string>& desc);

// ---- Plain-language configuration summaries ----
//
// Every line of these texts ends with a line break. Summary lines begin with "-", warning
// lines with "*"; an empty warning means there is nothing to warn about.

// A summary and its warnings for one way of pinging or for the velocity limits.
struct ConfigSummary {
    std::string summary;  // "-..." lines
    std::string warning;  // "*..." lines, empty when all is well
};

// A duration in words, largest unit first: "1 hour 1 minute 1 second " (each whole unit is
// followed by a blank) and then the milliseconds without a blank after them ("1 second 500
// milliseconds"). The fraction is rounded to a ten-thousandth of a second and then cut to
// whole milliseconds (0.0625 s gives 62). The magnitude of `seconds` is used; a duration
// under one millisecond, or one that is not finite, gives an empty text.
std::string pretty_print_sec(double seconds);

// A distance from metres with 2 decimals: "99.99 cm" below 1 m, "1.23 km" from 1000 m on,
// otherwise "12.5 m". The unit is chosen before rounding (0.99999 m gives "100.0 cm").
std::string pretty_print_m(double length);

// A speed from m/s, with the ranges and rounding of pretty_print_m: "1.23 cm/s", "1.5 m/s",
// "1.23 km/s".
std::string pretty_print_m_per_sec(double speed);

// Ensembles output every `cei` seconds, each averaging `cwpp` pings `cwptbp` seconds apart.
// Warns when the averaging takes longer than the ensemble interval.
ConfigSummary pretty_print_standard(double cei, int cwpp, double cwptbp);

// The shortest ensemble interval, s, in the hundredths of a second that the panel takes,
// over which `cwpp` pings `cwptbp` seconds apart no longer warn that averaging takes longer
// than the interval. 0 when the pings take no time.
double shortest_fitting_cei(int cwpp, double cwptbp);

// Bursts of `num_ens` ensembles every `burst_interval` seconds. A burst lasts `num_ens`
// ensemble intervals, or `num_ens` averaging times when more than one ping is averaged and
// the averaging takes longer than `cei`. Warns when averaging (of several pings) outlasts
// `cei` and when a burst outlasts `burst_interval`.
ConfigSummary pretty_print_burst(double cei, double burst_interval, int num_ens, int cwpp,
                                 double cwptbp);

// The largest measurable speed (`max_vel`, m/s) in m/s, knots and mph and the accuracy
// (`std`, m/s). Warns boat users when `max_vel` is below 2.8 m/s.
ConfigSummary pretty_print_accuracy(double max_vel, double std);

// Where the profile starts (`calc_first_bin`, m below the ADCP) and how deep it reaches
// (`blank` + `bin_size` x `num_bin`, m). Two summary lines, no warning.
std::string pretty_print_cfg_depth(double blank, double bin_size, int num_bin,
                                   double calc_first_bin);

// The same two lines for transducers that look up at the surface: the profile starts and
// ends "above the ADCP".
std::string pretty_print_cfg_height(double blank, double bin_size, int num_bin,
                                    double calc_first_bin);

}  // namespace kelpra
