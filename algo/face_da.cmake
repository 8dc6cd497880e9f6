# Face detection with alignment and tracking.
list(APPEND TQALGO_SOURCES
)
list(APPEND TQALGO_FACEDA_TEST_SOURCES
)
