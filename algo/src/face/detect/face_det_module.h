// The face detector's module-wide state: "faceDet" and its locks and best path.
#pragma once

#include "module/module_frame.h"

// Created on first use, never destroyed, so it outlives every detector object.
ModuleFrame& FaceDetFrame();
