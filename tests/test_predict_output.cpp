/*
 * Starts kelpra-predict as a child process once per row of a table and compares exit status,
 * standard output and standard error with the text written in that row. run_predict sends the two
 * streams to files in a temporary directory, waits for the child to end and only then reads them
 * back. All rows share that directory and the same two file names, so they have to run one after
 * another.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// kelpra-predict's output, byte for byte, for a handful of calculators: the one-line JSON of
// each kind of result, the number-text rule where JSON libraries write numbers otherwise, and
// the errors with their exit status.

extern char** environ;

namespace {

// The status stays -1 when the program cannot be started or waited for, or ends by a signal, so a
// row that expects 0 or 2 cannot pass by accident.
struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string.
std::string read_all(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Runs kelpra-predict with `args` as they are (no shell), its output in files of `dir`.
Output run_predict(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    const std::string out_path = (dir / "out").string();
    const std::string err_path = (dir / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files as its descriptors 1 and 2 before the program starts. O_TRUNC
    // drops what the row before left there.
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> words{KELPRA_PREDICT};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of `words`, so they are taken only once that vector is
    // complete: growing it later could move the strings. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Output r;
    pid_t pid = 0;
    // posix_spawn returns an error number, 0 for success, and takes the path as it stands without
    // searching PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_all(out_path);
    r.err = read_all(err_path);
    return r;
}

TEST(PredictOutput, ExactBytesAndExitStatus) {
    // mkdtemp replaces the six X in place, so it needs a writable string, and the path is taken
    // from it afterwards.
    std::string dir_template = (std::filesystem::temp_directory_path() / "kelpra_predict_XXXXXX");
    ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
    const std::filesystem::path dir = dir_template;

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // Some figures can be checked by hand. Seven data sets of 508 bytes plus 120, 104, 324 and 36
    // make the 4140 of the ensemble breakdown. 5000000 days of 86400 one-second ensembles at 4140
    // bytes give 1788480000000000. In the power breakdown the total is the sum of the terms
    // without "runs". 1048575 bytes are just under 1024 KB and round up to it without changing
    // unit.
    const Case cases[] = {
        {"four reaches in an array",
         {"calculate_predicted_range", "CWPBB=0", "CWPBL=1.0", "CWPBS=4.0", "CWPBN=30"},
         0,
         "[122.04583421506159, 82.02291710753079, 5.025, 121.0]\n",
         ""},
        {"one figure", {"calculate_std", "CWPP=9"}, 0, "0.01944025679459617\n", ""},
        {"power terms by name, in the model's order, then runs and total",
         {"calculate_burst_power_breakdown", "CEI=2", "CBI_NumEns=10"},
         0,
         "{\"Bottom-track transmit\": 22810.560986799846, \"Bottom-track receive\": "
         "2566.188111014983, \"Wake-up\": 0.14400000000000002, \"Initialisation\": "
         "0.13999999999999999, \"Transmit\": 1920.0, \"Receive\": 65664.0, \"Save\": "
         "0.08999999999999998, \"Sleep\": 51.84, \"Capacitor charge\": 743.3281513169036, "
         "\"runs\": 720.0, \"total\": 93756.29124913174}\n",
         ""},
        {"data sets by name, then the format's bytes and the total",
         {"calculate_ensemble_breakdown", "CEOUTPUT=CVB", "CWPBN=30"},
         0,
         "{\"Beam Vel\": 508.0, \"Instrument Vel\": 508.0, \"Earth Vel\": 508.0, \"Amplitude\": "
         "508.0, \"Correlation\": 508.0, \"Beam Good Ping\": 508.0, \"Earth Good Ping\": 508.0, "
         "\"Ensemble\": 120.0, \"Ancillary\": 104.0, \"Bottom Track\": 324.0, \"NMEA\": 0.0, "
         "\"WP Engineering\": 0.0, \"BT Engineering\": 0.0, \"System Settings\": 0.0, "
         "\"Range Tracking\": 0.0, \"format\": 36.0, \"total\": 4140.0}\n",
         ""},
        {"1e15 and more written out in full below 1e16",
         {"calculate_storage_amount", "DeploymentDuration=5000000", "CEI=1"},
         0,
         "1788480000000000.0\n",
         ""},
        {"a control character in a text parameter is no part of the output",
         {"calculate_storage_amount", "CEOUTPUT=C\x01VB", "CWPBN=30"},
         0,
         "2153952000.0\n",
         ""},
        {"negative zero written as zero",
         {"calculate_battery_usage", "-0.0", "2", "440"},
         0,
         "0.0\n",
         ""},
        {"a text", {"bytes_2_human_readable", "1048575"}, 0, "\"1024.0 KB\"\n", ""},
        {"a flag",
         {"sea_water_sound_speed", "45", "35", "0"},
         0,
         "{\"speed_of_sound\": 1569.763448732996, \"extrapolated\": true}\n",
         ""},
        {"positional numbers",
         {"calc_absorption", "288000", "1490", "35", "10", "0"},
         0,
         "0.07177232326504754\n",
         ""},
        {"a negative byte count refused",
         {"bytes_2_human_readable", "-1"},
         2,
         "",
         "kelpra-predict: bytes_2_human_readable takes one byte count, 0 or more (see "
         "kelpra-predict --help)\n"},
        {"an error names the argument as given, control character included",
         {"bad\tname"},
         2,
         "",
         "kelpra-predict: unknown calculator 'bad\tname' (see kelpra-predict --help)\n"},
        {"a malformed value",
         {"calculate_std", "CWPP=x"},
         2,
         "",
         "kelpra-predict: malformed value in 'CWPP=x' (see kelpra-predict --help)\n"},
    };
    // These expectations do not stop the test, so after a wrong row the others and the clean-up
    // still run.
    for (const Case& c : cases) {
        const Output r = run_predict(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
