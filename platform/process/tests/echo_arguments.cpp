// Writes argv[2..] and the number of open descriptors above 2 to the file argv[1].
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    std::ofstream out(argv[1]);
    for (int i = 2; i < argc; ++i) {
        out << argv[i] << '\n';
    }
    int extra = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        if (std::stoi(entry.path().filename().string()) > 2) {
            ++extra;
        }
    }
    // One of them is the directory listing itself, one the output file.
    out << "fds:" << extra - 2 << '\n';
    return 0;
}
