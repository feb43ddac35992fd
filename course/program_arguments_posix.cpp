#include "program_arguments.h"

#include <algorithm>

std::vector<std::filesystem::path> ProgramArguments(int argc, char* argv[]) {
    return {argv + std::min(argc, 1), argv + argc};
}
