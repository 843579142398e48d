#pragma once

#include <string>
#include <vector>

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
