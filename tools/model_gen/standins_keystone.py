"""Stand-ins of the keystone line detector's three networks (imported by
generate_models.py, which writes them like every other stand-in).

dht_first  (the backbone; input = RGB / 255 normalised, stretched)
    in   "x"          [1, 3, 256, 256]
    out  "feature_K"  [1, 1, 8, 8]      K = 0..3: (K + 1) * the mean over the channels,
                                        averaged over 32 x 32 cells

TqHough  (the voting network: each feature map votes into its Hough map)
    in   "feature_K"  [1, 1, 8, 8]
    out  "hough_K"    [1, 1, 256, 32]   a product with the vote matrix of the 8 x 8 map
                                        (256 angles, 32 distances, halves rounded away
                                        from zero, as the voting operation does)

dht_third  (the line head; answers four fixed edges, whatever its input)
    in   "hough_K"    [1, 1, 256, 32]
    out  "y"          [1, 4, 256, 64]   per edge a heatmap of 0.5 with one peak of 0.99:
                                        edge 0 (top) row 128 column 16, edge 1 (left) row 0
                                        column 20, edge 2 (bottom) row 128 column 47, edge 3
                                        (right) row 0 column 43
    out  "coords"     [1, 8]            edge 0 regressed as the horizontal line 88 pixels
                                        above the centre of the 256 x 256 line space
    out  "coords_var" [1, 8]            edge 0 confident (0.0001, 0.1), the others 1
    Every output adds 0 times the sum of every input, so the whole graph stays live.
"""

import numpy as np
from onnx import TensorProto, helper, numpy_helper

FLOAT = TensorProto.FLOAT

KST_INPUT = 256
KST_FEATURE = 8
KST_ANGLES = 256
KST_DISTANCES = 4 * KST_FEATURE
KST_HEAT_COLS = 64
KST_MAPS = 4
# (row, column) of each edge's peak, top, left, bottom, right.
KST_PEAKS = [(128, 16), (0, 20), (128, 47), (0, 43)]
KST_TOP_OFFSET = -88.0
KST_PI = np.float32(3.1415927)


def _value(name, dims):
    return helper.make_tensor_value_info(name, FLOAT, dims)


def dht_first(make_model, graph_cls):
    g = graph_cls()
    grey = g.conv1x1("x", "grey", [[1.0 / 3, 1.0 / 3, 1.0 / 3]], [0.0])
    cell = KST_INPUT // KST_FEATURE
    pooled = g.node("AveragePool", [grey], "cells", kernel_shape=[cell, cell], strides=[cell, cell])
    outputs = []
    for k in range(KST_MAPS):
        g.conv1x1(pooled, "feature_%d" % k, [[float(k + 1)]], [0.0])
        outputs.append(_value("feature_%d" % k, [1, 1, KST_FEATURE, KST_FEATURE]))
    graph = helper.make_graph(
        g.nodes, "dht_first", inputs=[_value("x", [1, 3, KST_INPUT, KST_INPUT])], outputs=outputs,
        initializer=g.initializers, doc_string="feature_K = (K + 1) * grey averaged over 32 x 32 cells")
    return make_model(graph)


def vote_matrix(height, width, angles, distances):
    """[H * W, angles * distances]: 1 where pixel (y, x) votes for (k, r)."""
    f = np.float32
    diagonal = f(np.sqrt(np.float64(width * width + height * height)))
    step = f(diagonal / f(distances - 1))
    half = f(diagonal * f(0.5))
    ks = np.arange(angles, dtype=np.float32) * f(KST_PI / f(angles))
    sines, cosines = np.sin(ks).astype(np.float32), np.cos(ks).astype(np.float32)
    votes = np.zeros((height * width, angles * distances), dtype=np.float32)
    for y in range(height):
        dy = f(f(y) - f(height) * f(0.5))
        for x in range(width):
            dx = f(f(x) - f(width) * f(0.5))
            q = ((dy * sines + dx * cosines) + half) / step
            bins = np.floor(q.astype(np.float32) + f(0.5)).astype(np.int64)
            keep = (bins >= 0) & (bins < distances)
            votes[y * width + x, np.arange(angles)[keep] * distances + bins[keep]] = 1.0
    return votes


def tq_hough(make_model, graph_cls):
    g = graph_cls()
    votes = g.const("votes", vote_matrix(KST_FEATURE, KST_FEATURE, KST_ANGLES, KST_DISTANCES))
    flat = g.const("flat_shape", np.array([1, KST_FEATURE * KST_FEATURE], dtype=np.int64))
    planes = g.const("plane_shape", np.array([1, 1, KST_ANGLES, KST_DISTANCES], dtype=np.int64))
    inputs, outputs = [], []
    for k in range(KST_MAPS):
        row = g.node("Reshape", ["feature_%d" % k, flat], "row_%d" % k)
        voted = g.node("MatMul", [row, votes], "voted_%d" % k)
        g.node("Reshape", [voted, planes], "hough_%d" % k)
        inputs.append(_value("feature_%d" % k, [1, 1, KST_FEATURE, KST_FEATURE]))
        outputs.append(_value("hough_%d" % k, [1, 1, KST_ANGLES, KST_DISTANCES]))
    graph = helper.make_graph(g.nodes, "TqHough", inputs=inputs, outputs=outputs, initializer=g.initializers,
                              doc_string="hough_K = the votes of feature_K")
    return make_model(graph)


def dht_third(make_model, graph_cls):
    g = graph_cls()
    heat = np.full((1, KST_MAPS, KST_ANGLES, KST_HEAT_COLS), 0.5, dtype=np.float32)
    for e, (row, col) in enumerate(KST_PEAKS):
        heat[0, e, row, col] = 0.99
    half_diagonal = np.sqrt(2.0 * KST_INPUT * KST_INPUT) / 2.0
    coords = np.zeros((1, 2 * KST_MAPS), dtype=np.float32)
    coords[0, 0] = KST_TOP_OFFSET / half_diagonal
    variances = np.ones((1, 2 * KST_MAPS), dtype=np.float32)
    variances[0, 0:2] = [0.0001, 0.1]
    sums = [g.node("ReduceSum", ["hough_%d" % k], "sum_%d" % k, keepdims=1) for k in range(KST_MAPS)]
    total = g.node("Sum", sums, "total")
    nothing = g.node("Mul", [total, g.const("zero", np.array([0.0], dtype=np.float32))], "nothing")
    flat = g.node("Reshape", [nothing, g.const("flat_shape", np.array([1, 1], dtype=np.int64))], "nothing_flat")
    g.node("Add", [g.const("heat", heat), nothing], "y")
    g.node("Add", [g.const("coords_fixed", coords), flat], "coords")
    g.node("Add", [g.const("variances_fixed", variances), flat], "coords_var")
    graph = helper.make_graph(
        g.nodes, "dht_third",
        inputs=[_value("hough_%d" % k, [1, 1, KST_ANGLES, KST_DISTANCES]) for k in range(KST_MAPS)],
        outputs=[_value("y", [1, KST_MAPS, KST_ANGLES, KST_HEAT_COLS]), _value("coords", [1, 2 * KST_MAPS]),
                 _value("coords_var", [1, 2 * KST_MAPS])],
        initializer=g.initializers, doc_string="four fixed edges; edge 0 regressed")
    return make_model(graph)


def models(make_model, graph_cls):
    return {
        "dht_first": lambda: dht_first(make_model, graph_cls),
        "TqHough": lambda: tq_hough(make_model, graph_cls),
        "dht_third": lambda: dht_third(make_model, graph_cls),
    }


SIGNATURES = {
    "dht_first": ([("x", [1, 3, KST_INPUT, KST_INPUT])],
                  [("feature_%d" % k, [1, 1, KST_FEATURE, KST_FEATURE]) for k in range(KST_MAPS)]),
    "TqHough": ([("feature_%d" % k, [1, 1, KST_FEATURE, KST_FEATURE]) for k in range(KST_MAPS)],
                [("hough_%d" % k, [1, 1, KST_ANGLES, KST_DISTANCES]) for k in range(KST_MAPS)]),
    "dht_third": ([("hough_%d" % k, [1, 1, KST_ANGLES, KST_DISTANCES]) for k in range(KST_MAPS)],
                  [("y", [1, KST_MAPS, KST_ANGLES, KST_HEAT_COLS]), ("coords", [1, 2 * KST_MAPS]),
                   ("coords_var", [1, 2 * KST_MAPS])]),
}
