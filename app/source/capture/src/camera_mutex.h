#pragma once

#include <mutex>

// Cameras of the whole process start and stop one at a time.
std::mutex& cameraMutex();
