// A reader in a process of its own: opens the ring, says "attached", then answers each
// line on stdin: "take" with "frame <luma> <timestamp>" or "none", "state" with the
// ring's state. Closes the ring at the end of stdin.
#include "ring/shared_queue_reader.h"

#include <iostream>
#include <string>
#include <vector>

int main() {
    using namespace lumora::vcam;
    SharedQueueReader reader;
    FrameConverter converter;
    if (!shared_queue_open(&reader) || !share_queue_init_index(&reader)) {
        std::cout << "no ring" << std::endl;
        return 1;
    }
    converter.setDestination(64, 36);
    std::vector<std::uint8_t> output(64 * 36 * 2);
    std::cout << "attached" << std::endl;
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "take") {
            std::int64_t timestamp = 0;
            if (shared_queue_get_video(&reader, &converter, output.data(), &timestamp)) {
                std::cout << "frame " << static_cast<int>(output[0]) << " " << timestamp << std::endl;
            } else {
                std::cout << "none" << std::endl;
            }
        } else if (command == "state") {
            std::cout << ringState(reader) << std::endl;
        }
    }
    shared_queue_close(&reader, &converter);
    return 0;
}
