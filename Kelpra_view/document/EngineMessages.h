#pragma once

#include <iostream>

#include "ADCP/Predictor/PredictorFile.h"

// The window reports the calculators' problems with the defaults file as lines on standard
// output, each as it arose.
inline void print_engine_messages(const kelpra::PredictorMessages& messages) {
    for (const std::string& line : messages.lines) std::cout << line << std::endl;
}
