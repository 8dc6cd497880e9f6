// Marks what libluTransforms exports; everything else stays hidden inside it.
#pragma once

#define LUTRANSFORMS_API __attribute__((visibility("default")))
