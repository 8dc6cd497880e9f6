"""Stand-ins for the background module's two networks (imported by generate_models.py).

TQBkgSeg  (recurrent matting; input = RGB / 255, stretched)
    in   "r1i" [1, 16, 68, 120]  "r2i" [1, 20, 34, 60]  "r3i" [1, 40, 17, 30]
         "r4i" [1, 64, 9, 15]    "src" [1, 3, 135, 240]
    out  "pha" [1, 1, 135, 240]  mean over the channels of src (the brightness)
    out  "r1o".."r4o"            rKo = rKi + 1, each of its state's shape
    The state outputs sort after "pha" and in state order, as the wrapper needs.

TQYXSeg  (person segmenter; input = RGB / 255, stretched)
    in   "images"  [1, 3, 160, 160]
    out  "output0" [1, 6, 25]     one candidate per 32 x 32 cell, row by row: centre x,
                                  centre y, width 32, height 32 (network pixels), score =
                                  mean brightness of the cell, one mask coefficient 1
    out  "output1" [1, 1, 40, 40] one prototype: the brightness pooled over 4 x 4
    A bright square on black that covers whole cells gives one box per covered cell
    (no two overlap) and a mask of 1 over the square.
"""

import numpy as np
from onnx import TensorProto, helper, numpy_helper

FLOAT = TensorProto.FLOAT

RVM_STATES = [("r1i", "r1o", [1, 16, 68, 120]), ("r2i", "r2o", [1, 20, 34, 60]),
              ("r3i", "r3o", [1, 40, 17, 30]), ("r4i", "r4o", [1, 64, 9, 15])]
RVM_SRC = [1, 3, 135, 240]

YX_SIZE = 160
YX_CELL = 32
YX_PROTO_STRIDE = 4


def _const(initializers, name, array):
    initializers.append(numpy_helper.from_array(np.asarray(array), name))
    return name


def _brightness(nodes, initializers, source, name):
    w = _const(initializers, name + "_w", np.full((1, 3, 1, 1), 1.0 / 3.0, dtype=np.float32))
    b = _const(initializers, name + "_b", np.zeros((1,), dtype=np.float32))
    nodes.append(helper.make_node("Conv", [source, w, b], [name], name=name, kernel_shape=[1, 1]))
    return name


def rvm(make_model):
    nodes, initializers = [], []
    _brightness(nodes, initializers, "src", "pha")
    one = _const(initializers, "one", np.ones((1,), dtype=np.float32))
    inputs, outputs = [], [helper.make_tensor_value_info("pha", FLOAT, [1, 1, RVM_SRC[2], RVM_SRC[3]])]
    for state_in, state_out, shape in RVM_STATES:
        nodes.append(helper.make_node("Add", [state_in, one], [state_out], name=state_out))
        inputs.append(helper.make_tensor_value_info(state_in, FLOAT, shape))
        outputs.append(helper.make_tensor_value_info(state_out, FLOAT, shape))
    inputs.append(helper.make_tensor_value_info("src", FLOAT, RVM_SRC))
    graph = helper.make_graph(nodes, "TQBkgSeg", inputs=inputs, outputs=outputs, initializer=initializers,
                              doc_string="pha = mean of src's channels; rKo = rKi + 1")
    return make_model(graph)


def yx_seg(make_model):
    nodes, initializers = [], []
    bright = _brightness(nodes, initializers, "images", "bright")
    cells = YX_SIZE // YX_CELL
    count = cells * cells
    nodes.append(helper.make_node("AveragePool", [bright], ["cell_score"], name="cell_score",
                                  kernel_shape=[YX_CELL, YX_CELL], strides=[YX_CELL, YX_CELL]))
    shape = _const(initializers, "score_shape", np.array([1, 1, count], dtype=np.int64))
    nodes.append(helper.make_node("Reshape", ["cell_score", shape], ["score"], name="score"))
    rows, cols = np.divmod(np.arange(count), cells)
    centres = np.stack([cols * YX_CELL + YX_CELL / 2, rows * YX_CELL + YX_CELL / 2]).astype(np.float32)
    _const(initializers, "centres", centres.reshape(1, 2, count))
    _const(initializers, "sizes", np.full((1, 2, count), YX_CELL, dtype=np.float32))
    _const(initializers, "coeffs", np.ones((1, 1, count), dtype=np.float32))
    nodes.append(helper.make_node("Concat", ["centres", "sizes", "score", "coeffs"], ["output0"], name="output0",
                                  axis=1))
    nodes.append(helper.make_node("AveragePool", [bright], ["output1"], name="output1",
                                  kernel_shape=[YX_PROTO_STRIDE, YX_PROTO_STRIDE],
                                  strides=[YX_PROTO_STRIDE, YX_PROTO_STRIDE]))
    proto = YX_SIZE // YX_PROTO_STRIDE
    graph = helper.make_graph(
        nodes, "TQYXSeg",
        inputs=[helper.make_tensor_value_info("images", FLOAT, [1, 3, YX_SIZE, YX_SIZE])],
        outputs=[helper.make_tensor_value_info("output0", FLOAT, [1, 6, count]),
                 helper.make_tensor_value_info("output1", FLOAT, [1, 1, proto, proto])],
        initializer=initializers,
        doc_string="one candidate per 32x32 cell scored by its brightness; prototype = brightness / 4")
    return make_model(graph)


def models(make_model):
    """The generators by model name, each taking generate_models' model maker."""
    return {
    "TQBkgSeg" : lambda : rvm(make_model), "TQYXSeg" : lambda : yx_seg(make_model),
}
