/*
 * Feeds randomly damaged settings text to the reader, then writes out what was parsed and reads
 * that again. The only accepted outcomes of a read are a normal return and a thrown std::string.
 * Each round starts from one of a few seed texts that together cover headers, quotes, comments and
 * line continuations.
 */
#include "rinvo/settings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSeeds = {
    "; header comment\n[Global]\nversion = 2.1\nids = 1 2 3\n\n[Paths]\nmodel = C:\\m\\f.onnx\n",
    "top = \"a b\" c ; note\n[S] ; x\nk = 1 2 \\\n   3\nq = \"\";x\n",
    "[ S ]\r\nname =\r\nv = \\ x \\;c\n[T]\nw = \\abc \"multi\nline\" end\n",
    "k\n= v\n[a\nb]\nz = \"unterminated",
};

// Returns normally or throws a message; anything else is a fault.
void readOrThrowMessage(Rinvo::Settings& settings, const std::string& text) {
    // Only messages are swallowed; a std::exception passes through to the EXPECT_NO_THROW around
    // the call.
    try {
        settings.readString(text.c_str());
    } catch (const std::string&) {
    }
}

std::string mutate(std::string text, std::mt19937& random) {
    static const char kSpecial[] = {'[', ']', '"', '\\', ';', '=', '\n', ' ', '\t', '\r', '\xFF', '@'};
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    // Truncating and erasing can empty the text, and size() - 1 would then wrap around to a huge
    // index.
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: // flip one byte to anything but the terminating zero
            text[at] = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
            break;
        case 1:
            text.resize(at);
            break;
        case 2:
            text.insert(text.begin() + at,
                        kSpecial[std::uniform_int_distribution<size_t>(0, sizeof kSpecial - 1)(random)]);
            break;
        default:
            text.erase(at, 1);
            break;
        }
    }
    return text;
}

TEST(SettingsFuzz, MalformedTextIsReadOrRejectedWithAMessage) {
    // A fixed seed repeats the same inputs on each run with the same standard library.
    std::mt19937 random(20240531);
    for (int round = 0; round < 10000; ++round) {
        const std::string text = mutate(kSeeds[round % kSeeds.size()], random);
        SCOPED_TRACE(testing::PrintToString(text));
        Rinvo::Settings settings;
        EXPECT_NO_THROW(readOrThrowMessage(settings, text));

        // Whatever was parsed must survive being written and read again.
        const std::string written = settings.toString();
        Rinvo::Settings again;
        if (!written.empty()) {
            EXPECT_NO_THROW(readOrThrowMessage(again, written));
        }
        // Stops at the first bad input instead of reporting thousands.
        if (HasFailure())
            return;
    }
}

} // namespace
