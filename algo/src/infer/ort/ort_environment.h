// The runtime's environment, always made with the runtime's own usage reporting off.
//
// ONNX Runtime starts its telemetry when a process creates its first environment: a
// device identifier and a queue of usage events under the user's cache folder, a
// session file and a debug log in the temporary folder, all meant to be sent to its
// maker later. ORT_DISABLE_TELEMETRY, read at that moment, keeps it from starting at
// all; switching telemetry events off on an environment comes too late for the files,
// so both are done. The library sets the variable as it is loaded, before anything in
// the process can reach the runtime, and checks it again before each environment.
#pragma once

#include <onnxruntime_cxx_api.h>

// Sets ORT_DISABLE_TELEMETRY to "1" unless it already asks for telemetry off, in which
// case the user's own value stays.
void KeepOrtTelemetryOff();

// Throws Ort::Exception when the runtime cannot create the environment.
Ort::Env MakeOrtEnv(OrtLoggingLevel level, const char* logId);
