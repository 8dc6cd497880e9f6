# Both background networks are the entry "TQBkgSeg.onnx" of their archives: the
# person segmenter's stand-in is packed again under that name, as the archives of
# both model sizes ship it.
foreach(size b s)
    set(archive "${model_dir}/TQYXSeg-${size}.edat")
    add_custom_command(
        OUTPUT "${archive}"
        COMMAND "${CMAKE_COMMAND}" -E env "LUMORA_MODEL_ARCHIVE_PASSWORD=${archive_password}"
                "$<TARGET_FILE:lumora-model-pack>" --out "${archive}" "TQBkgSeg.onnx=${model_dir}/TQYXSeg.onnx"
                "md5=${model_dir}/TQYXSeg.md5"
        DEPENDS "${model_dir}/TQYXSeg.onnx" "${model_dir}/TQYXSeg.md5" lumora-model-pack
        COMMENT "Packing the stand-in model archive TQYXSeg-${size}.edat"
        VERBATIM)
    list(APPEND archives "${archive}")
endforeach()
set(LUMORA_STANDIN_YXSEG_ARCHIVE_DIR "${model_dir}" CACHE INTERNAL "")
