// The aligner's module-wide state: "faceAlign" with its locks and best path, and
// the inference settings that every aligner of the process shares.
#pragma once

#include "module/module_frame.h"

#include "tqalgo/inference_param.h"

// Created on first use, never destroyed, so it outlives every aligner.
ModuleFrame& FaceAlignFrame();

// The network's own pre-processing: BGR to grey, stretched onto 128 x 128, values
// 0..255, no mean or scale, fp32, from an encrypted archive.
InferModelParam FaceAlignDefaultModelParam();

// The shared inference settings. Each call is one step under the module's lock, so
// aligners may be made and initialised on several threads at once.
// Puts the default pre-processing back (every new aligner does).
void ResetFaceAlignModelParam();
_InferenceParam FaceAlignInferParam();
void SetFaceAlignInferParam(const _InferenceParam& param);
// The caller's settings with the shared colour conversion and value range, which
// the network needs whatever the caller asks; they become the shared settings.
_InferenceParam AdoptFaceAlignInferParam(const _InferenceParam& callers);
