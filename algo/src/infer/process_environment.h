// Environment variables that dependencies read (OpenCV's OpenCL device selection,
// the Vitis AI firmware). Writing the environment races with every getenv of the
// process, which other threads and libraries call at any time, so each variable is
// written at most once per process, under one lock.
#pragma once

// Sets name to value if this process has not set name through here before; returns
// whether it wrote. A later request, whatever its value, leaves the environment as
// it is: the readers take the variable once, when they first start.
bool SetEnvironmentOnce(const char* name, const char* value);
