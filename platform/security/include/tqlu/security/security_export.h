// Marks the functions that libluSecurity exports; everything else stays hidden
// inside the library.
#pragma once

#define LUSECURITY_API __attribute__((visibility("default")))
