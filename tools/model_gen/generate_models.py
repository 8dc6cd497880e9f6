#!/usr/bin/python3
"""Writes the stand-in ONNX models that the inference tests load.

Each model has a fixed signature and computes something simple enough that a test
can predict every output value from its input. For each model NAME the generator
writes NAME.onnx and NAME.md5 (the md5 of the model bytes as 32 lower-case hex
digits, no line end) into the output folder. The same generator always writes the
same bytes, so the build only repacks archives when a model really changed.

Models (all tensors float32, layout NCHW):

conv_identity
    in   "input"   [1, 3, 352, 640]
    out  "output"  [1, 3, 352, 640]  output[c] = 0.5 * input[c] + 0.25
                                     (a 1x1 depthwise convolution)
    out  "mean"    [1, 3]            mean[c] = spatial mean of input[c]
    Both outputs are computed from the input: OpenCV DNN lists only layers that
    feed nothing as outputs, so a graph output that fed another node would vanish.

dynamic_input
    in   "images"  ["N", 3, "H", "W"]   N, H and W are symbolic (dim_param)
    out  "scores"  ["N", 1, "H", "W"]   scores[n, 0] = sum over c of images[n, c]
                                        (a 1x1 convolution with unit weights)

two_inputs
    in   "image"   [1, 3, 64, 64]
    in   "bias"    [1, 3, 1, 1]
    out  "sum"     [1, 3, 64, 64]    image + bias (bias broadcast over H and W)
    out  "product" [1, 3, 64, 64]    image * 2

The three face detectors' models bear the names their detectors look up inside a
model archive (the entry NAME.onnx). They answer with one face where a bright square
lies. Each scores one cell size only (the "detecting" stride below): a cell of that
grid whose pixels are bright on average (white on black) gets a face score close to
1, every other cell and anchor one close to 0. The box of a detection is that cell
exactly (in network-input pixels), and its five points lie at the cell's corners and
centre: (-8, -8), (8, -8), (0, 0), (-8, 8), (8, 8) from the cell centre, in the order
left eye, right eye, nose, left and right mouth corner. Each feature map is an
average pool of the input over its stride followed by a 1x1 convolution; the heads
are laid out as the real networks'.

TQFaceDet  (prior boxes; input = BGR - (104, 117, 123))
    in   "input"      [1, 3, 352, 640]
    out  "bbox"       [1, 9240, 4]    per anchor dx, dy, dw, dh
    out  "conf"       [1, 9240, 2]    per anchor softmax(background, face)
    out  "landmarks"  [1, 9240, 10]   per anchor five dx, dy pairs
    Anchors level by level (steps 8, 16, 32), row, column, then the two minimum sizes.
    Detecting: step 16, minimum size 64 (anchor 2 * (40 * row + column) of the second
    level); its box offsets shrink the 64-pixel prior onto the 16-pixel cell.

Y7Face  (three anchors per head; input = RGB / 255, letterboxed)
    in   "images"     [1, 3, 320, 320]
    out  "out_0"      [1, 63, 40, 40]  stride 8
    out  "out_1"      [1, 63, 20, 20]  stride 16
    out  "out_2"      [1, 63, 10, 10]  stride 32
    Per anchor 21 planes: tx, ty, tw, th, objectness, class, then x, y, confidence per
    point (logits, raw point offsets). Detecting: "out_1", anchor 0 (15 x 19).

YXFace  (anchor free; input = BGR 0..255, top-left letterbox)
    in   "images"     [1, 3, 352, 640]
    out  "output"     [1, 4620, 6]     per cell dx, dy, dw, dh, objectness, class
    Cells stride by stride (8, 16, 32), row by row; objectness and class are
    probabilities, the box is (x + dx, y + dy) * stride, exp(dw or dh) * stride.
    Detecting: stride 16.

TQFaceAlign  (landmarks from the brightness centroid; input = grey 0..255, stretched)
    in   "input0"     [1, 1, 128, 128]
    out  "output0"    [1, 143]         x0, y0, ..., x67, y67 as fractions of the input's
                                       width and height, then 7 unused values (0)
    Centroid cx = sum(I * (x + 0.5) / 128) / (sum(I) + 1) over the columns x, cy
    likewise over the rows y (two 128 x 128 convolutions and a division; the + 1
    puts a black input at (0, 0)).
    Point k = (cx + 0.125 * cos(2 pi k / 68), cy + 0.125 * sin(2 pi k / 68)): a ring
    of radius 1/8 of the width and height around the centroid, whose mean is the
    centroid itself.

TQFaceSeg  (face mask from the red channel; input = RGB / 255, stretched)
    in   "X"          [1, 3, 218, 178]
    out  "698"        [1, 218, 178]    698[0, h, w] = 2 * X[0, 0, h, w] - 0.6
    A 1x1 convolution that weighs the first (red) channel only, then a reshape that
    drops the channel axis. Dark inputs go below 0 and bright ones above 1, so the
    segmenter's clamp shows: its mask over an even area of red value r (0..255) is
    2 * r - 153 held to 0..255, that is 0 up to r = 76, 255 from r = 204, 103 at
    r = 128, whatever the blue and green values.

Opset 11 keeps every reduction axis an attribute, which OpenCV 4.6's importer reads;
IR version 7 is old enough for the readers of that era and current runtimes alike.

Usage: generate_models.py --out-dir DIR [NAME ...]   (no NAME: every model)
"""

import argparse
import hashlib
import os
import sys
import tempfile

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

import standins_keystone
import standins_bkg

OPSET = 11
IR_VERSION = 7
PRODUCER = "lumora-model-gen"
FLOAT = TensorProto.FLOAT


def _model(graph):
    model = helper.make_model(
        graph,
        producer_name=PRODUCER,
        producer_version="1",
        opset_imports=[helper.make_opsetid("", OPSET)],
    )
    model.ir_version = IR_VERSION
    return model


def conv_identity():
    channels = 3
    shape = [1, channels, 352, 640]
    weight = numpy_helper.from_array(np.full((channels, 1, 1, 1), 0.5, dtype=np.float32), "weight")
    bias = numpy_helper.from_array(np.full((channels,), 0.25, dtype=np.float32), "bias")
    nodes = [
        helper.make_node("Conv", ["input", "weight", "bias"], ["output"], name="scale_shift",
                         kernel_shape=[1, 1], group=channels),
        helper.make_node("ReduceMean", ["input"], ["mean"], name="spatial_mean", axes=[2, 3], keepdims=0),
    ]
    graph = helper.make_graph(
        nodes,
        "conv_identity",
        inputs=[helper.make_tensor_value_info("input", FLOAT, shape)],
        outputs=[
            helper.make_tensor_value_info("output", FLOAT, shape),
            helper.make_tensor_value_info("mean", FLOAT, [1, channels]),
        ],
        initializer=[weight, bias],
        doc_string="output = 0.5 * input + 0.25 per channel; mean = per-channel spatial mean of input",
    )
    return _model(graph)


def dynamic_input():
    # A 1x1 convolution with unit weights sums the channels. A ReduceSum node would say the
    # same, but OpenCV 4.6 imports it with shapes fixed at load time and cannot run it on
    # inputs whose size is only known later; a convolution takes any N, H and W.
    ones = numpy_helper.from_array(np.ones((1, 3, 1, 1), dtype=np.float32), "ones")
    nodes = [helper.make_node("Conv", ["images", "ones"], ["scores"], name="channel_sum", kernel_shape=[1, 1])]
    graph = helper.make_graph(
        nodes,
        "dynamic_input",
        inputs=[helper.make_tensor_value_info("images", FLOAT, ["N", 3, "H", "W"])],
        outputs=[helper.make_tensor_value_info("scores", FLOAT, ["N", 1, "H", "W"])],
        initializer=[ones],
        doc_string="scores = sum of images over the channel axis",
    )
    return _model(graph)


def two_inputs():
    shape = [1, 3, 64, 64]
    two = numpy_helper.from_array(np.array([2.0], dtype=np.float32), "two")
    nodes = [
        helper.make_node("Add", ["image", "bias"], ["sum"], name="add_bias"),
        helper.make_node("Mul", ["image", "two"], ["product"], name="double"),
    ]
    graph = helper.make_graph(
        nodes,
        "two_inputs",
        inputs=[
            helper.make_tensor_value_info("image", FLOAT, shape),
            helper.make_tensor_value_info("bias", FLOAT, [1, 3, 1, 1]),
        ],
        outputs=[
            helper.make_tensor_value_info("sum", FLOAT, shape),
            helper.make_tensor_value_info("product", FLOAT, shape),
        ],
        initializer=[two],
        doc_string="sum = image + bias (broadcast); product = image * 2",
    )
    return _model(graph)


# The face detectors' shared pieces. Point offsets from the cell centre, in pixels.
FACE_POINTS = [(-8, -8), (8, -8), (0, 0), (-8, 8), (8, 8)]
# Logits far enough out that a score is 0 or 1 to six digits.
FACE_OFF = -15.0
CLASS_ON = 10.0


class _Graph:
    """Collects nodes and initializers under unique names."""

    def __init__(self):
        self.nodes = []
        self.initializers = []

    def const(self, name, array):
        self.initializers.append(numpy_helper.from_array(np.asarray(array), name))
        return name

    def node(self, op, inputs, output, **attrs):
        self.nodes.append(helper.make_node(op, inputs, [output], name=output, **attrs))
        return output

    def pool(self, source, stride):
        return self.node("AveragePool", [source], "pool%d" % stride, kernel_shape=[stride, stride],
                         strides=[stride, stride])

    def conv1x1(self, source, name, weight, bias):
        w = self.const(name + "_w", np.asarray(weight, dtype=np.float32).reshape(len(bias), -1, 1, 1))
        b = self.const(name + "_b", np.asarray(bias, dtype=np.float32))
        return self.node("Conv", [source, w, b], name, kernel_shape=[1, 1])

    def rows(self, source, name, width):
        """[1, C, H, W] -> [1, H * W * C / width, width], cell by cell."""
        moved = self.node("Transpose", [source], name + "_nhwc", perm=[0, 2, 3, 1])
        shape = self.const(name + "_shape", np.array([1, -1, width], dtype=np.int64))
        return self.node("Reshape", [moved, shape], name)


def _brightness(channels, gain, offset):
    """Weights and bias of k * (mean over channels - offset)."""
    return [gain / channels] * channels, -gain * offset


def retinaface():
    g = _Graph()
    steps = [8, 16, 32]
    detecting_step = 16
    # Pre-processed white is (151, 138, 132), black (-104, -117, -123): the threshold
    # sits half-way between their channel means.
    weights, bias = _brightness(3, 0.05, (140.333 + -114.667) / 2)
    shrink = 5.0 * np.log(16.0 / 64.0)  # exp(0.2 * dw) * 64 = 16
    point = 8.0 / (0.1 * 64.0)          # 0.1 * offset * 64 = 8 pixels
    outputs = {"bbox": [], "conf": [], "landmarks": []}
    for step in steps:
        pool = g.pool("input", step)
        zero = np.zeros(3, dtype=np.float32)
        conf_w, conf_b = [], []
        box_b, lm_b = [], []
        for anchor in range(2):
            detecting = step == detecting_step and anchor == 0
            if detecting:
                conf_w += [[-w for w in weights], weights]
                conf_b += [-bias, bias]
            else:
                conf_w += [zero, zero]
                conf_b += [-FACE_OFF, FACE_OFF]
            box_b += [0.0, 0.0, shrink, shrink] if detecting else [0.0] * 4
            for dx, dy in FACE_POINTS:
                lm_b += [point * dx / 8.0, point * dy / 8.0] if detecting else [0.0, 0.0]
        conf = g.conv1x1(pool, "conf%d" % step, conf_w, conf_b)
        box = g.conv1x1(pool, "bbox%d" % step, np.zeros((4 * 2, 3)), box_b)
        lm = g.conv1x1(pool, "landmarks%d" % step, np.zeros((10 * 2, 3)), lm_b)
        outputs["conf"].append(g.rows(conf, "conf%d_rows" % step, 2))
        outputs["bbox"].append(g.rows(box, "bbox%d_rows" % step, 4))
        outputs["landmarks"].append(g.rows(lm, "landmarks%d_rows" % step, 10))
    g.node("Concat", outputs["bbox"], "bbox", axis=1)
    logits = g.node("Concat", outputs["conf"], "conf_logits", axis=1)
    g.node("Softmax", [logits], "conf", axis=2)
    g.node("Concat", outputs["landmarks"], "landmarks", axis=1)
    anchors = sum((352 // s) * (640 // s) * 2 for s in steps)
    graph = helper.make_graph(
        g.nodes,
        "TQFaceDet",
        inputs=[helper.make_tensor_value_info("input", FLOAT, [1, 3, 352, 640])],
        outputs=[
            helper.make_tensor_value_info("bbox", FLOAT, [1, anchors, 4]),
            helper.make_tensor_value_info("conf", FLOAT, [1, anchors, 2]),
            helper.make_tensor_value_info("landmarks", FLOAT, [1, anchors, 10]),
        ],
        initializer=g.initializers,
        doc_string="face at the bright 16-pixel cell of step 16; every other anchor background",
    )
    return _model(graph)


def _logit(p):
    return float(np.log(p / (1.0 - p)))


def yolov7_face():
    g = _Graph()
    strides = [8, 16, 32]
    anchors = [[(4, 5), (6, 8), (10, 12)], [(15, 19), (23, 30), (39, 52)], [(72, 97), (123, 164), (209, 297)]]
    weights, bias = _brightness(3, 30.0, 0.5)
    outputs = []
    for head, stride in enumerate(strides):
        pool = g.pool("images", stride)
        planes_w, planes_b = [], []
        for a, (aw, ah) in enumerate(anchors[head]):
            detecting = stride == 16 and a == 0
            zero = [0.0] * 3
            if detecting:
                # (2 * sigmoid(t))^2 * anchor = the 16-pixel cell.
                tw = _logit(np.sqrt(16.0 / aw) / 2.0)
                th = _logit(np.sqrt(16.0 / ah) / 2.0)
                planes_w += [zero, zero, zero, zero, weights, zero]
                planes_b += [0.0, 0.0, tw, th, bias, CLASS_ON]
            else:
                planes_w += [zero] * 6
                planes_b += [0.0, 0.0, 0.0, 0.0, FACE_OFF, CLASS_ON]
            for dx, dy in FACE_POINTS:
                # (2 * p - 0.5 + x) * stride = cell centre + offset.
                planes_w += [zero] * 3
                planes_b += [0.5 + dx / (2.0 * stride), 0.5 + dy / (2.0 * stride), 0.0]
        name = "out_%d" % head
        outputs.append(helper.make_tensor_value_info(name, FLOAT, [1, 63, 320 // stride, 320 // stride]))
        g.conv1x1(pool, name, planes_w, planes_b)
    graph = helper.make_graph(
        g.nodes,
        "Y7Face",
        inputs=[helper.make_tensor_value_info("images", FLOAT, [1, 3, 320, 320])],
        outputs=outputs,
        initializer=g.initializers,
        doc_string="face at the bright 16-pixel cell of out_1, anchor 0",
    )
    return _model(graph)


def yolox_face():
    g = _Graph()
    strides = [8, 16, 32]
    weights, bias = _brightness(3, 0.1, 127.5)
    rows = []
    for stride in strides:
        pool = g.pool("images", stride)
        box = g.conv1x1(pool, "box%d" % stride, np.zeros((4, 3)), [0.5, 0.5, 0.0, 0.0])
        if stride == 16:
            logits = g.conv1x1(pool, "logits%d" % stride, [weights, [0.0] * 3], [bias, CLASS_ON])
        else:
            logits = g.conv1x1(pool, "logits%d" % stride, np.zeros((2, 3)), [FACE_OFF, CLASS_ON])
        scores = g.node("Sigmoid", [logits], "scores%d" % stride)
        cell = g.node("Concat", [box, scores], "cell%d" % stride, axis=1)
        rows.append(g.rows(cell, "rows%d" % stride, 6))
    g.node("Concat", rows, "output", axis=1)
    cells = sum((352 // s) * (640 // s) for s in strides)
    graph = helper.make_graph(
        g.nodes,
        "YXFace",
        inputs=[helper.make_tensor_value_info("images", FLOAT, [1, 3, 352, 640])],
        outputs=[helper.make_tensor_value_info("output", FLOAT, [1, cells, 6])],
        initializer=g.initializers,
        doc_string="face at the bright 16-pixel cell of stride 16",
    )
    return _model(graph)


# The aligner's ring of landmarks, as fractions of the input around the centroid.
ALIGN_POINTS = 68
ALIGN_UNUSED = 7
ALIGN_RADIUS = 0.125


def face_align():
    g = _Graph()
    size = 128
    ramp = (np.arange(size, dtype=np.float32) + 0.5) / size
    moments = np.stack([np.tile(ramp, (size, 1)), np.tile(ramp[:, None], (1, size))])[:, None]
    sums = g.node("Conv", ["input0", g.const("moments_w", moments.astype(np.float32))], "moments",
                  kernel_shape=[size, size])
    mass_w = g.const("mass_w", np.ones((2, 1, size, size), dtype=np.float32))
    mass = g.node("Conv", ["input0", mass_w, g.const("mass_b", np.ones(2, dtype=np.float32))], "mass",
                  kernel_shape=[size, size])
    centroid = g.node("Div", [sums, mass], "centroid")
    angles = 2.0 * np.pi * np.arange(ALIGN_POINTS) / ALIGN_POINTS
    weight = np.zeros((2 * ALIGN_POINTS + ALIGN_UNUSED, 2))
    bias = np.zeros(2 * ALIGN_POINTS + ALIGN_UNUSED)
    weight[0:2 * ALIGN_POINTS:2, 0] = 1.0
    weight[1:2 * ALIGN_POINTS:2, 1] = 1.0
    bias[0:2 * ALIGN_POINTS:2] = ALIGN_RADIUS * np.cos(angles)
    bias[1:2 * ALIGN_POINTS:2] = ALIGN_RADIUS * np.sin(angles)
    points = g.conv1x1(centroid, "points", weight, bias)
    count = 2 * ALIGN_POINTS + ALIGN_UNUSED
    g.node("Reshape", [points, g.const("output0_shape", np.array([1, count], dtype=np.int64))], "output0")
    graph = helper.make_graph(
        g.nodes,
        "TQFaceAlign",
        inputs=[helper.make_tensor_value_info("input0", FLOAT, [1, 1, size, size])],
        outputs=[helper.make_tensor_value_info("output0", FLOAT, [1, count])],
        initializer=g.initializers,
        doc_string="68 points on a ring of radius 1/8 around the brightness centroid; 7 unused zeros",
    )
    return _model(graph)


# The segmenter's output = SEG_GAIN * red + SEG_OFFSET, on the input's grid.
SEG_GAIN = 2.0
SEG_OFFSET = -0.6


def face_seg():
    g = _Graph()
    height, width = 218, 178
    red = g.conv1x1("X", "red", [[SEG_GAIN, 0.0, 0.0]], [SEG_OFFSET])
    g.node("Reshape", [red, g.const("698_shape", np.array([1, height, width], dtype=np.int64))], "698")
    graph = helper.make_graph(
        g.nodes,
        "TQFaceSeg",
        inputs=[helper.make_tensor_value_info("X", FLOAT, [1, 3, height, width])],
        outputs=[helper.make_tensor_value_info("698", FLOAT, [1, height, width])],
        initializer=g.initializers,
        doc_string="698 = 2 * red channel of X - 0.6",
    )
    return _model(graph)


MODELS = {
    "conv_identity": conv_identity,
    "dynamic_input": dynamic_input,
    "two_inputs": two_inputs,
    "TQFaceDet": retinaface,
    "Y7Face": yolov7_face,
    "YXFace": yolox_face,
    "TQFaceAlign": face_align,
    "TQFaceSeg": face_seg,
}
MODELS.update(standins_keystone.models(_model, _Graph))  # described in standins_keystone.py
MODELS.update(standins_bkg.models(_model))


def _write_if_changed(path, data):
    # An unchanged file keeps its time stamp, so the build does not repack its archive.
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    # A build interrupted half-way must not leave a truncated model that looks up to date.
    folder = os.path.dirname(path)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(temp, 0o644)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def write_model(name, out_dir):
    model = MODELS[name]()
    # Fails here, at build time, if a declared output shape disagrees with what the graph computes.
    onnx.checker.check_model(model, full_check=True)
    data = model.SerializeToString()
    _write_if_changed(os.path.join(out_dir, name + ".onnx"), data)
    _write_if_changed(os.path.join(out_dir, name + ".md5"), hashlib.md5(data).hexdigest().encode("ascii"))


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the stand-in ONNX models and their md5 files.")
    parser.add_argument("--out-dir", required=True, help="folder for NAME.onnx and NAME.md5")
    parser.add_argument("names", nargs="*", help="models to write (default: all of %s)" % ", ".join(MODELS))
    args = parser.parse_args(argv)

    names = args.names or list(MODELS)
    unknown = [name for name in names if name not in MODELS]
    if unknown:
        parser.error("unknown model(s): %s (known: %s)" % (", ".join(unknown), ", ".join(MODELS)))

    os.makedirs(args.out_dir, exist_ok=True)
    for name in names:
        write_model(name, args.out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
