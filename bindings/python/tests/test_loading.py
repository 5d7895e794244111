"""Which library the package loads."""

import os
import re
import subprocess
import sys
import unittest
from pathlib import Path

PRINT_VERSION = "import yammle; print(yammle.version())"
HEADER = Path(__file__).resolve().parents[3] / "include" / "yammle" / "yammle.h"


def header_version():
    return re.search(r'#define YAMMLE_VERSION_STRING "([^"]+)"', HEADER.read_text()).group(1)


class LoadingTest(unittest.TestCase):
    def run_python(self, library):
        environment = dict(os.environ, YAMMLE_LIBRARY=library)
        return subprocess.run([sys.executable, "-c", PRINT_VERSION], env=environment,
                              capture_output=True, text=True)

    def test_the_library_named_by_the_environment(self):
        run = self.run_python(os.environ["YAMMLE_LIBRARY"])
        self.assertEqual((run.returncode, run.stdout), (0, header_version() + "\n"), run.stderr)

    def test_a_missing_library_says_what_to_set(self):
        run = self.run_python("/nonexistent/libyammle.so")
        self.assertNotEqual(run.returncode, 0)
        self.assertRegex(run.stderr, r"OSError: libyammle could not be loaded from "
                                     r"'/nonexistent/libyammle.so' .*set YAMMLE_LIBRARY")


if __name__ == "__main__":
    unittest.main()
