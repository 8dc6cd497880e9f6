// The library's own crash report, installed at most once per process.
#pragma once

namespace tqlu::qlm {

class MiniDump {
public:
    // Installs the crash handler; the report "luTransorms.dmp" lands in the user's
    // temporary folder.
    static void InitMinDump();
};

} // namespace tqlu::qlm
