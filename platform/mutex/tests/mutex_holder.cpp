// Takes the named mutex argv[1], says "held" (or "busy"), and keeps it until stdin ends.
#include "lumora/mutex/named_mutex.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    auto mutex = lumora::mutex::NamedMutex::tryAcquire(argv[1]);
    std::cout << (mutex ? "held" : "busy") << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
