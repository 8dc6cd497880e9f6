/*
 * Hands the arguments and console streams to runPackCommand, returning its code.
 */
#include "pack_command.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lumora::model_pack::runPackCommand(args, std::cout, std::cerr);
}
