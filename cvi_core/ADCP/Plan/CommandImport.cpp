#include "ADCP/Plan/CommandImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ADCP/AdcpCommands.h"
#include "ADCP/FloatText.h"
#include "ADCP/Plan/PlanEdit.h"
#include "ADCP/Plan/PlanLimits.h"

namespace kelpra {

namespace {

namespace L = plan_limits;

// Why a line was skipped; empty when it was taken.
using Skip = std::string;
const Skip kTaken;
const Skip kUnknown = "unknown command";
const Skip kBadIndex = "no such subsystem";
const Skip kBadValue = "not a value the command takes";
const Skip kOutOfRange = "outside the limits of its setting";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The comma-separated fields of a value, each without surrounding blanks.
std::vector<std::string_view> fields(std::string_view value) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = value.find(',', start);
        out.push_back(trim(value.substr(start, comma - start)));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

std::optional<int> whole_number(std::string_view s, int base = 10) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> real_number(std::string_view s) {
    const auto v = read_double(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The number written by `s` in decimal digits only, `shortest` to `longest` of them.
std::optional<long long> digits(std::string_view s, std::size_t shortest, std::size_t longest) {
    if (s.size() < shortest || s.size() > longest ||
        s.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    long long v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// Seconds of an interval text "H:MM:SS.hh" (one to nine hour digits, the fraction of one or
// two digits or none), as the two-decimal box that holds it would take it.
std::optional<double> interval_seconds(std::string_view s) {
    constexpr auto npos = std::string_view::npos;
    const auto c1 = s.find(':');
    const auto c2 = c1 == npos ? npos : s.find(':', c1 + 1);
    if (c2 == npos) return std::nullopt;
    const auto point = s.find('.', c2);
    const auto hours = digits(s.substr(0, c1), 1, 9);
    const auto minutes = digits(s.substr(c1 + 1, c2 - c1 - 1), 2, 2);
    const auto seconds = digits(s.substr(c2 + 1, point - c2 - 1), 2, 2);
    const std::string_view fraction = point == npos ? "00" : s.substr(point + 1);
    const auto hundredths = digits(fraction, 1, 2);
    if (!hours || !minutes || !seconds || !hundredths || *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    const long long total = ((*hours * 60 + *minutes) * 60 + *seconds) * 100 +
                            (fraction.size() == 1 ? *hundredths * 10 : *hundredths);
    // The nearest double to the decimal value, as the box's own text reads back.
    return static_cast<double>(total) / 100.0;
}

// Reads a value for a box with `limits`: a bad value, a value outside the range (skipped), or
// the value the box holds.
Skip read_real(std::string_view s, const SpinLimits& limits, double& out) {
    const auto v = real_number(s);
    if (!v) return kBadValue;
    if (*v < limits.minimum || *v > limits.maximum) return kOutOfRange;
    out = widget_value(*v, limits);
    return kTaken;
}

Skip read_whole(std::string_view s, const SpinLimits& limits, int& out) {
    const auto v = whole_number(s);
    if (!v) return kBadValue;
    if (*v < limits.minimum || *v > limits.maximum) return kOutOfRange;
    out = *v;
    return kTaken;
}

Skip read_switch(std::string_view s, bool& out) {
    if (s != "0" && s != "1") return kBadValue;
    out = s == "1";
    return kTaken;
}

Skip read_interval(std::string_view s, const SpinLimits& limits, double& out) {
    const auto v = interval_seconds(s);
    if (!v) return kBadValue;
    if (*v > limits.maximum) return kOutOfRange;
    out = *v;
    return kTaken;
}

// Reads the fields of `value` into a copy of `tab`, which takes them only when all are good.
template <class Reads>
Skip read_all(TabPlan& tab, Reads reads) {
    TabPlan copy = tab;
    const Skip skip = reads(copy);
    if (skip.empty()) tab = copy;
    return skip;
}

Skip read_tab_command(const std::string& name, std::string_view value, TabPlan& tab) {
    const auto f = fields(value);
    if (name == "CWPON") return read_switch(value, tab.cwpon);
    if (name == "CWPBL") return read_real(value, L::cwpbl_m, tab.cwpbl_m);
    if (name == "CWPBS") return read_real(value, L::cwpbs_m, tab.cwpbs_m);
    if (name == "CWPBN") return read_whole(value, L::cwpbn, tab.cwpbn);
    if (name == "CWPP") return read_whole(value, L::cwpp, tab.cwpp);
    if (name == "CWPTBP") return read_real(value, L::cwptbp_s, tab.cwptbp_s);
    if (name == "CBTON") return read_switch(value, tab.cbton);
    if (name == "CBTTBP") return read_real(value, L::cbttbp_s, tab.cbttbp_s);
    if (name == "CWPBB") {
        if (f.size() != 2) return kBadValue;
        return read_all(tab, [&](TabPlan& t) {
            const auto type = whole_number(f[0]);
            if (!type) return kBadValue;
            if (std::find(L::cwpbb_codes.begin(), L::cwpbb_codes.end(), *type) ==
                L::cwpbb_codes.end()) {
                return kOutOfRange;
            }
            t.cwpbb = *type;
            return read_real(f[1], L::cwpbb_lag_m, t.cwpbb_lag_m);
        });
    }
    if (name == "CBTBB") {
        // The list's broadband is sent as the auto-switching mode.
        const auto mode = whole_number(value);
        if (!mode) return kBadValue;
        if (*mode == NARROWBAND_LONG_RANGE) {
            tab.cbtbb = 0;
        } else if (*mode == AUTO_SWITCH_NARROWBAND_BB_NONCODED_BB_NONCODED_P2P) {
            tab.cbtbb = 1;
        } else {
            return kOutOfRange;
        }
        return kTaken;
    }
    if (name == "CWPRT") {
        return read_all(tab, [&](TabPlan& t) {
            const auto mode = whole_number(f[0]);
            if (!mode) return kBadValue;
            t.cwprt_mode = *mode;
            if (*mode == 0 && f.size() == 1) return kTaken;
            if (*mode == 1 && f.size() == 3) {
                const Skip min = read_whole(f[1], L::cwprt_bin, t.cwprt_min_bin);
                return min.empty() ? read_whole(f[2], L::cwprt_bin, t.cwprt_max_bin) : min;
            }
            if (*mode == 2 && f.size() == 2) {
                return read_real(f[1], L::cwprt_range_fraction, t.cwprt_range_fraction);
            }
            return *mode >= 0 && *mode <= 2 ? kBadValue : kOutOfRange;
        });
    }
    if (name == "CBI") {
        if (f.size() != 4) return kBadValue;
        return read_all(tab, [&](TabPlan& t) {
            t.cbi = true;
            for (const Skip& s :
                 {read_interval(f[0], L::cbi_burst_interval_s, t.cbi_burst_interval_s),
                  read_whole(f[1], L::cbi_num_ens, t.cbi_num_ens),
                  read_whole(f[2], L::cbi_interleave, t.cbi_interleave),
                  read_whole(f[3], L::cbi_burst_id, t.cbi_burst_id)}) {
                if (!s.empty()) return s;
            }
            return kTaken;
        });
    }
    if (name == "CED") {
        // Fifteen output flags, then seventeen digits that Kelpra always writes as zeros.
        constexpr std::size_t kFlags = 15, kDigits = 32;
        if (value.size() != kDigits || value.find_first_not_of("01") != std::string_view::npos) {
            return kBadValue;
        }
        if (value.find('1', kFlags) != std::string_view::npos) return kOutOfRange;
        for (std::size_t i = 0; i < kFlags; ++i) tab.output_flags[i] = value[i] == '1';
        return kTaken;
    }
    return kUnknown;
}

Skip read_panel_command(const std::string& name, std::string_view value, PanelPlan& panel) {
    if (name == "CDEFAULT" || name == "CSAVE" || name == "START") {
        return value.empty() ? kTaken : kBadValue;
    }
    if (name == "CEOUTPUT") {
        if (value == "1") {
            panel.data_format = "CVB";
            return kTaken;
        }
        const auto f = fields(value);
        const auto digit = f.size() == 2 && f[0] == "100" ? whole_number(f[1]) : std::nullopt;
        if (!digit) return kBadValue;
        if (*digit < 0 || *digit >= static_cast<int>(L::coordinate_transforms.size())) {
            return kOutOfRange;
        }
        panel.data_format = "PD0";
        panel.coordinate_transform = L::coordinate_transforms[static_cast<std::size_t>(*digit)];
        return kTaken;
    }
    if (name == "CEI") return read_interval(value, L::cei_s, panel.cei_s);
    if (name == "CWS") return read_whole(value, L::salinity_ppt, panel.salinity_ppt);
    if (name == "CWSS") return read_real(value, L::speed_of_sound_m_s, panel.speed_of_sound_m_s);
    if (name == "CERECORD") return read_switch(value, panel.recording);
    return kUnknown;
}

constexpr std::array<std::string_view, 13> kTabCommands{
    "CWPON", "CWPBB", "CWPBL", "CWPBS",  "CWPBN", "CWPP", "CWPTBP",
    "CWPRT", "CBTON", "CBTBB", "CBTTBP", "CBI",   "CED"};

bool is_tab_command(std::string_view name) {
    return std::find(kTabCommands.begin(), kTabCommands.end(), name) != kTabCommands.end();
}

// The tab position of an index text in hexadecimal.
std::optional<std::size_t> tab_index(std::string_view text) {
    constexpr std::size_t kLongest = 6;  // digits; far more tabs than any instrument has
    if (text.empty() || text.size() > kLongest ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*whole_number(text, 16));
}

struct Line {
    std::size_t number;                     // from 1
    std::string name;                       // command name in capitals
    std::optional<std::string_view> index;  // the text between the brackets
    std::string_view value;
};

// The command name, index and value of a line that is not empty.
Line split(std::size_t number, std::string_view text) {
    Line line{number, {}, std::nullopt, {}};
    const auto blank = text.find_first_of(" \t");
    std::string_view head = text.substr(0, blank);
    line.value = blank == std::string_view::npos ? std::string_view{} : trim(text.substr(blank));
    const auto open = head.find('[');
    if (open != std::string_view::npos && head.back() == ']') {
        line.index = head.substr(open + 1, head.size() - open - 2);
        head = head.substr(0, open);
    }
    for (char c : head) line.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line;
}

// The notice listing skipped lines; only the first ones are named in full.
std::string skipped_notice(const std::vector<std::pair<std::size_t, Skip>>& skipped) {
    constexpr std::size_t kNamed = 20;
    if (skipped.empty()) return {};
    std::string out = "Lines skipped: ";
    for (std::size_t i = 0; i < skipped.size() && i < kNamed; ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(skipped[i].first) + " (" + skipped[i].second + ")";
    }
    if (skipped.size() > kNamed) {
        out += " and " + std::to_string(skipped.size() - kNamed) + " more";
    }
    return out + ".";
}

// The values a line gives set as every edit sets them, with the rules they trigger (a burst
// switch reaches every tab), until all of `wanted` hold: a rule that moves another value the
// line gives (the last bin filled as range tracking by bins starts) is followed by setting
// that value again. A value refused skips the line, and so do rules that would keep moving
// the values back and forth (none does today; a file must never hang the import).
Skip set_values(Plan& plan, const std::function<std::vector<SettingChange>(const Plan&)>& wanted) {
    constexpr int kMostPasses = 8;
    int pass = 0;
    for (auto changes = wanted(plan); !changes.empty(); changes = wanted(plan)) {
        if (++pass > kMostPasses) return kBadValue;
        PlanEdit set = set_settings(plan, changes);
        if (!set.plan || *set.plan == plan) return kBadValue;
        plan = std::move(*set.plan);
    }
    return kTaken;
}

}  // namespace

PlanReadResult import_command_file(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t start = 0, number = 1; start <= text.size(); ++number) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view content = trim(text.substr(start, end - start));
        if (!content.empty()) lines.push_back(split(number, content));
        start = end + 1;
    }

    PlanReadResult result;
    const auto cepo = std::find_if(lines.begin(), lines.end(),
                                   [](const Line& l) { return l.name == "CEPO" && !l.index; });
    if (cepo == lines.end()) {
        result.error = "Not a command file: no CEPO line names the subsystems.";
        return result;
    }
    Plan plan;
    for (char c : cepo->value) {
        // Instruments take subsystem codes in either case.
        const std::string code(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (!is_subsystem_code(code)) {
            result.error = "CEPO on line " + std::to_string(cepo->number) +
                           " names an unknown subsystem code \"" + std::string(1, c) + "\".";
            return result;
        }
        plan.tabs.push_back(default_tab_plan(code));
    }

    // The burst IDs the file gives (0 where it gives none); the values that follow renumber
    // them as they are set, so they are set last.
    std::vector<int> burst_ids(plan.tabs.size(), TabPlan{}.cbi_burst_id);
    std::vector<std::pair<std::size_t, Skip>> skipped;
    for (const Line& line : lines) {
        const bool tab_command = is_tab_command(line.name);
        Skip skip;
        if (&line == &*cepo) {
            skip = kTaken;
        } else if (line.name == "CEPO") {
            skip = line.index ? kUnknown : "second CEPO";
        } else if (!line.index) {
            PanelPlan read = plan.panel;
            skip = tab_command ? kBadIndex : read_panel_command(line.name, line.value, read);
            if (skip.empty()) {
                skip =
                    set_values(plan, [&](const Plan& p) { return panel_changes(p.panel, read); });
            }
        } else if (!tab_command) {
            skip = kUnknown;
        } else if (const auto i = tab_index(*line.index); i && *i < plan.tabs.size()) {
            TabPlan read = plan.tabs[*i];
            skip = read_tab_command(line.name, line.value, read);
            if (skip.empty() && line.name == "CBI") burst_ids[*i] = read.cbi_burst_id;
            if (skip.empty()) {
                skip = set_values(plan, [&](const Plan& p) {
                    read.cbi_burst_id = p.tabs[*i].cbi_burst_id;
                    return tab_changes(*i, p.tabs[*i], read);
                });
            }
        } else {
            skip = kBadIndex;
        }
        if (!skip.empty()) skipped.emplace_back(line.number, skip);
    }
    set_values(plan, [&](const Plan& p) {
        std::vector<SettingChange> ids;
        for (std::size_t i = 0; i < p.tabs.size(); ++i) {
            if (p.tabs[i].cbi_burst_id != burst_ids[i]) {
                ids.push_back({i, "cbi_burst_id", burst_ids[i]});
            }
        }
        return ids;
    });

    result.plan = std::move(plan);
    result.notice = skipped_notice(skipped);
    return result;
}

}  // namespace kelpra
