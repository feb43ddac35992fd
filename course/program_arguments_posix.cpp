/*
 * Copies the arguments from argv[1] on into paths; an argc of 0 gives none.
 */
#include <algorithm>

#include "program_arguments.h"

std::vector<std::filesystem::path> ProgramArguments(int argc, char* argv[]) {
    return {argv + std::min(argc, 1), argv + argc};
}
