# Head pose from landmarks: the face models, the pose fit, the skin mask and the
# debug overlay.
list(APPEND TQALGO_SOURCES
    src/face/pose/face_pose_model.cpp
    src/face/pose/face_pose_skin.cpp
    src/face/pose/face_pose.cpp
    src/face/pose/face_pose_mask.cpp
    src/face/pose/face_pose_draw.cpp
    src/face/pose/tq_face_pose.cpp
)
list(APPEND TQALGO_FACE_POSE_TEST_SOURCES
    tests/face/pose/face_pose_angles_test.cpp
    tests/face/pose/face_pose_lifecycle_test.cpp
    tests/face/pose/face_pose_mask_test.cpp
    tests/face/pose/face_pose_draw_test.cpp
    tests/face/pose/face_pose_model_test.cpp
)
