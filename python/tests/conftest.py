"""What the module's tests share: the converter they are judged by, run as a program, and the
source tree's files (the README, the scan fixture)."""

import json
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("NURUKATA_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))


def run_converter(arguments, text=b""):
    """What nurukata-convert writes for `arguments`, given `text` (bytes) on its standard input."""
    converter = os.environ.get("NURUKATA_CONVERT")
    if not converter:
        pytest.skip("NURUKATA_CONVERT does not name the converter")
    done = subprocess.run([converter, *arguments], input=text, stdout=subprocess.PIPE, check=False)
    assert done.returncode in (0, 1), done
    return done.stdout


def converter_records(arguments, text=b""):
    """The JSON Lines of a run, each a dict."""
    return [json.loads(line) for line in run_converter([*arguments, "--format", "json"], text).decode().splitlines()]


@pytest.fixture(scope="session")
def readme():
    return (SOURCE / "README.md").read_text(encoding="utf-8")


@pytest.fixture(scope="session")
def fixture_text():
    return (SOURCE / "tests" / "scan" / "fixture.txt").read_text(encoding="utf-8")
