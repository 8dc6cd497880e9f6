// Waiting for released threads to leave the system. QThread::wait returns once the
// thread's run is over, but the system thread still ends afterwards and frees Qt's
// record of it only then: a test process that ends in between leaves the record with
// nobody pointing at it, and the leak check reports it.
#pragma once

#include <string>

namespace lumora::cameras::test {

// Qt names a thread after its class; the system keeps the first 15 characters.
inline constexpr const char* kCaptureThreadName = "NativeCameraVideoSource";

// How many threads of this process carry that name.
int threadsNamed(const std::string& name);

// Waits until no thread of that name is left; false when one is still there after
// ten seconds. Counting by name leaves out threads that others start meanwhile,
// such as a sanitizer's own.
bool threadsNamedGone(const std::string& name);

} // namespace lumora::cameras::test
