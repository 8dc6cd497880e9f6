// The keystone module's process-wide state: "keystone" with its locks and best path.
#pragma once

#include "module/module_frame.h"

// Created on first use, never destroyed, so it outlives every keystone object.
ModuleFrame& KeystoneFrame();
