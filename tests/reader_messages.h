#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The table of damaged plan and command files with what is said of each, in reader_messages.json:
// one table read by the core's test, kelpra-predict's, the window's and the page's, since all
// of them read files through the same core reader and must say the same sentence.
struct ReaderMessage {
    std::string what;    // what the row guards
    std::string name;    // the file's name: ".kelpra" is read as a plan whatever it holds
    std::string text;    // the file's bytes
    std::string error;   // the file is refused with this sentence; empty: it is read
    std::string notice;  // what is said of a file read with values changed
    bool front_ends;     // checked in the window and on the page too
};

// The rows, in the table's order; a row marked "latin1" gives one byte per character.
inline std::vector<ReaderMessage> reader_messages() {
    const nlohmann::json rows = nlohmann::json::parse(std::ifstream(KELPRA_READER_MESSAGES));
    std::vector<ReaderMessage> out;
    for (const nlohmann::json& r : rows) {
        ReaderMessage m{r.at("what"),         r.at("name"),          r.at("text"),
                        r.value("error", ""), r.value("notice", ""), r.value("front_ends", false)};
        if (r.value("latin1", false)) {
            std::string bytes;
            for (std::size_t i = 0; i < m.text.size(); ++i) {
                const auto c = static_cast<unsigned char>(m.text[i]);
                // Two bytes of UTF-8 for a character up to U+00FF.
                bytes += c < 0x80 ? char(c) : char(((c & 0x03) << 6) | (m.text[++i] & 0x3f));
            }
            m.text = bytes;
        }
        out.push_back(m);
    }
    return out;
}
