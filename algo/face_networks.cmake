# Face detector networks and their suppression.
list(APPEND TQALGO_SOURCES
    src/face/network_wrapper.cpp
    src/face/face_nms.cpp
    src/face/retinaface_decode.cpp
    src/face/retinaface.cpp
    src/face/yolov7_face_decode.cpp
    src/face/yolov7_face.cpp
    src/face/yolox_face_decode.cpp
    src/face/yolox_face.cpp
)
list(APPEND TQALGO_FACENET_TEST_SOURCES
    tests/facenet/face_nms_test.cpp
    tests/facenet/retinaface_decode_test.cpp
    tests/facenet/yolov7_face_decode_test.cpp
    tests/facenet/yolox_face_decode_test.cpp
    tests/facenet/retinaface_test.cpp
    tests/facenet/yolov7_face_test.cpp
    tests/facenet/yolox_face_test.cpp
    tests/facenet/face_network_refusals_test.cpp
    tests/facenet/face_network_config_test.cpp
    tests/facenet/face_network_e2e_test.cpp
)
