# Writes a configuration for the conv_identity archive on OpenCV DNN, runs the tool
# with every input element 1 and checks the printed outputs.
# Arguments: TOOL, ARCHIVE, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(config "${WORK_DIR}/model_run.ini")
file(WRITE "${config}" "[InferenceType]
inferenceType = 0
[OpenCLParam]
useOpenCL = 0
clDeviceID = 1
[OpenCVDNNParam]
isDnnOpenCL = 0
[ConvIdentityModelParam]
modelPath = ${ARCHIVE}
precision = fp32
isEncrypted = 1
colorType = 1
scaleType = 1
isScale255 = 1
means = 0 0 0
stds = 1 1 1
[OpenVinoParam]
vinoDy = 0
vinoDeviceID = 0
vinoXmlPath =
vinoBinPath =
vinoCachePath =
customLibPath =
[OnnxRuntimeParam]
ortThreads = 1
ortType = 0
dmlDeviceID = 0
ortCachePath = ortCache
[TensorRTParam]
trtDy = 0
trtModelPath =
")

execute_process(
    COMMAND "${TOOL}" --config "${config}" --section ConvIdentityModelParam --model-name conv_identity
            --fill 1 --shape input=1,3,352,640
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message(STATUS "output:\n${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lumora-model-run failed (${result}):\n${err}")
endif()
set(expected "mean {1, 3} 3 values: 1 1 1
output {1, 3, 352, 640} 675840 values: 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 ...
")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "unexpected output; expected:\n${expected}\nlibrary records:\n${err}")
endif()
