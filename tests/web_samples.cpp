// Writes the plans the browser test evaluates in the page, with the answers the desktop's
// core gives for them (what kelpra-predict --plan prints): one JSON file,
// {"plans": [plan file text...], "answers": [answers text...]}.
//   web_samples OUT.json COUNT [SEED]

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "ADCP/Evaluation/PlanEval.h"
#include "ADCP/Plan/PlanFile.h"
#include "ADCP/Report/PlanJson.h"
#include "random_plan.h"

using namespace kelpra;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: web_samples OUT.json COUNT [SEED]\n";
        return 2;
    }
    const int count = std::atoi(argv[2]);
    std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 2026u);
    nlohmann::json out = {{"plans", nlohmann::json::array()}, {"answers", nlohmann::json::array()}};
    for (int i = 0; i < count; ++i) {
        const Plan plan = random_plan(rng);
        out["plans"].push_back(write_plan(plan));
        out["answers"].push_back(plan_report_json(plan, evaluate_plan(plan)));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << out.dump();
    return file ? 0 : 1;
}
