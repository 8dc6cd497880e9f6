// Marks the classes and functions that libTQAlgo exports; everything else stays
// hidden inside the library.
#pragma once

#define TQALGO_API __attribute__((visibility("default")))
