// Symbol visibility for what the WinRT stand-in and the components built on it
// share across library boundaries (everything else stays hidden).
#pragma once

#define LUMORA_API __attribute__((visibility("default")))
