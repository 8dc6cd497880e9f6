#!/usr/bin/python3
"""Runs the stand-in model generator as the build does and checks what it writes.

Usage: test_generate_models.py GENERATOR
"""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest

import onnx

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import standins_keystone  # noqa: E402

GENERATOR = None

# name -> (inputs, outputs); each tensor (name, dims), a str dim being symbolic.
SIGNATURES = {
    "conv_identity": (
        [("input", [1, 3, 352, 640])],
        [("output", [1, 3, 352, 640]), ("mean", [1, 3])],
    ),
    "dynamic_input": (
        [("images", ["N", 3, "H", "W"])],
        [("scores", ["N", 1, "H", "W"])],
    ),
    "two_inputs": (
        [("image", [1, 3, 64, 64]), ("bias", [1, 3, 1, 1])],
        [("sum", [1, 3, 64, 64]), ("product", [1, 3, 64, 64])],
    ),
    "TQFaceDet": (
        [("input", [1, 3, 352, 640])],
        [("bbox", [1, 9240, 4]), ("conf", [1, 9240, 2]), ("landmarks", [1, 9240, 10])],
    ),
    "Y7Face": (
        [("images", [1, 3, 320, 320])],
        [("out_0", [1, 63, 40, 40]), ("out_1", [1, 63, 20, 20]), ("out_2", [1, 63, 10, 10])],
    ),
    "YXFace": (
        [("images", [1, 3, 352, 640])],
        [("output", [1, 4620, 6])],
    ),
    "TQFaceAlign": (
        [("input0", [1, 1, 128, 128])],
        [("output0", [1, 143])],
    ),
    "TQFaceSeg": (
        [("X", [1, 3, 218, 178])],
        [("698", [1, 218, 178])],
    ),
    "TQBkgSeg": (
        [("r1i", [1, 16, 68, 120]), ("r2i", [1, 20, 34, 60]), ("r3i", [1, 40, 17, 30]), ("r4i", [1, 64, 9, 15]),
         ("src", [1, 3, 135, 240])],
        [("pha", [1, 1, 135, 240]), ("r1o", [1, 16, 68, 120]), ("r2o", [1, 20, 34, 60]), ("r3o", [1, 40, 17, 30]),
         ("r4o", [1, 64, 9, 15])],
    ),
    "TQYXSeg": (
        [("images", [1, 3, 160, 160])],
        [("output0", [1, 6, 25]), ("output1", [1, 1, 40, 40])],
    ),
}

SIGNATURES.update(standins_keystone.SIGNATURES)


def run_generator(out_dir, *names):
    return subprocess.run(
        [sys.executable, GENERATOR, "--out-dir", out_dir, *names],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )


def read(path):
    with open(path, "rb") as f:
        return f.read()


def dims_of(value_info):
    dims = []
    for dim in value_info.type.tensor_type.shape.dim:
        dims.append(dim.dim_param if dim.HasField("dim_param") else dim.dim_value)
    return dims


class GeneratorOutput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._temp = tempfile.TemporaryDirectory(prefix="lumora-model-gen-")
        cls.first = os.path.join(cls._temp.name, "first")
        cls.second = os.path.join(cls._temp.name, "second")
        for out_dir in (cls.first, cls.second):
            result = run_generator(out_dir)
            if result.returncode != 0:
                raise AssertionError("generator failed: " + result.stderr)

    @classmethod
    def tearDownClass(cls):
        cls._temp.cleanup()

    def test_writes_an_onnx_and_an_md5_file_per_model_and_nothing_else(self):
        expected = sorted(n + ext for n in SIGNATURES for ext in (".onnx", ".md5"))
        self.assertEqual(sorted(os.listdir(self.first)), expected)

    def test_two_runs_write_identical_bytes(self):
        for name in sorted(os.listdir(self.first)):
            with self.subTest(file=name):
                self.assertEqual(read(os.path.join(self.first, name)), read(os.path.join(self.second, name)))

    def test_md5_file_is_the_plain_hex_md5_of_the_model_bytes(self):
        for model in SIGNATURES:
            with self.subTest(model=model):
                text = read(os.path.join(self.first, model + ".md5")).decode("ascii")
                self.assertRegex(text, r"\A[0-9a-f]{32}\Z")
                self.assertEqual(text, hashlib.md5(read(os.path.join(self.first, model + ".onnx"))).hexdigest())

    def test_models_have_their_documented_signature(self):
        for model, (inputs, outputs) in SIGNATURES.items():
            with self.subTest(model=model):
                proto = onnx.load(os.path.join(self.first, model + ".onnx"))
                onnx.checker.check_model(proto, full_check=True)
                self.assertEqual(proto.ir_version, 7)
                self.assertEqual([(o.domain, o.version) for o in proto.opset_import], [("", 11)])
                # Initializers are not inputs: a reader must see only the documented ones.
                self.assertEqual([(v.name, dims_of(v)) for v in proto.graph.input], [(n, d) for n, d in inputs])
                self.assertEqual([(v.name, dims_of(v)) for v in proto.graph.output], [(n, d) for n, d in outputs])
                for value in list(proto.graph.input) + list(proto.graph.output):
                    self.assertEqual(value.type.tensor_type.elem_type, onnx.TensorProto.FLOAT, value.name)


class GeneratorArguments(unittest.TestCase):
    def test_named_models_only_are_written(self):
        with tempfile.TemporaryDirectory() as out_dir:
            result = run_generator(out_dir, "two_inputs")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(sorted(os.listdir(out_dir)), ["two_inputs.md5", "two_inputs.onnx"])

    def test_unknown_model_name_fails_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as out_dir:
            result = run_generator(out_dir, "two_inputs", "no_such_model")
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("no_such_model", result.stderr)
            self.assertEqual(os.listdir(out_dir), [])


if __name__ == "__main__":
    GENERATOR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
