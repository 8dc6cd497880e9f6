// The face segmenter's module-wide state: "faceSeg" with its locks and best path,
// the network's default pre-processing, and the inference settings that every
// segmenter object shares.
#pragma once

#include "module/module_frame.h"

#include "tqalgo/inference_param.h"

// Created on first use, never destroyed, so it outlives every segmenter object.
ModuleFrame& FaceSegFrame();

// RGB scaled to 0..1, stretched onto the input, no means, fp32, encrypted archive.
InferModelParam FaceSegDefaultModelParam();

// The shared inference settings, taken and stored whole under the module's lock so
// that objects initialised on several threads each see one consistent record.
_InferenceParam FaceSegInferParam();
void SetFaceSegInferParam(const _InferenceParam& param);
// A caller's record with the shared colour type and scale-by-255 flag put in; stored
// as the shared settings and returned, in one step.
_InferenceParam AdoptFaceSegInferParam(_InferenceParam param);
// Puts the default pre-processing back, as every new segmenter does.
void ResetFaceSegModelParam();
