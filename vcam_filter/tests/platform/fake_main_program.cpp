// Stands in for the main program beside the filter: writes its arguments, one a line,
// to the file named by LUMORA_FAKE_MAIN_OUTPUT.
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const char* output = std::getenv("LUMORA_FAKE_MAIN_OUTPUT");
    if (output == nullptr) {
        return 2;
    }
    std::ofstream out(output);
    for (int i = 1; i < argc; ++i) {
        out << argv[i] << '\n';
    }
    return 0;
}
