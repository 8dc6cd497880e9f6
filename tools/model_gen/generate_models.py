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


MODELS = {
    "conv_identity": conv_identity,
    "dynamic_input": dynamic_input,
    "two_inputs": two_inputs,
}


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
