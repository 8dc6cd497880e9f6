# Head pose from landmarks: the face models, the pose fit, the skin mask and the
# debug overlay.
list(APPEND TQALGO_SOURCES
    src/face/face_pose_model.cpp
    src/face/face_pose_skin.cpp
    src/face/face_pose.cpp
    src/face/face_pose_mask.cpp
    src/face/face_pose_draw.cpp
    src/face/tq_face_pose.cpp
)
list(APPEND TQALGO_FACEPOSE_TEST_SOURCES
    tests/facepose/face_pose_angles_test.cpp
    tests/facepose/face_pose_lifecycle_test.cpp
    tests/facepose/face_pose_mask_test.cpp
    tests/facepose/face_pose_draw_test.cpp
    tests/facepose/face_pose_model_test.cpp
)
