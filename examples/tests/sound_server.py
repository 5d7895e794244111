"""A private PulseAudio server whose default sink is a float32 null sink, recorded by parec,
for programs that play sound in tests. Its runtime folder and home are fresh, so that it never
meets a user's own server."""

import os
import shutil
import subprocess
import time
import unittest
from pathlib import Path

SINK = "module-null-sink sink_name=capture format=float32le rate=44100 channels=1"


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


class SoundServer:
    def __init__(self, folder):
        self.folder = Path(folder)
        runtime = self.folder / "runtime"
        runtime.mkdir(mode=0o700)
        (self.folder / "home").mkdir()
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=str(runtime),
                                HOME=str(self.folder / "home"))
        self.environment.pop("PULSE_SERVER", None)
        self.environment.pop("PULSE_SINK", None)
        # The server and its tools run without the sanitizer's runtime that a sanitized build
        # preloads for Python: libpulse hangs under it.
        self.tool_environment = dict(self.environment)
        self.tool_environment.pop("LD_PRELOAD", None)
        self.server = None
        self.recorder = None

    def _succeeds(self, *command):
        return subprocess.run(command, env=self.tool_environment,
                              capture_output=True).returncode == 0

    def __enter__(self):
        """Starts the server; skips the test where PulseAudio is missing or does not start.
        Its memfd transport is off, as PulseAudio 16 now and then aborts on a memfd block when
        clients come and go beside a recorder."""
        for tool in ("pulseaudio", "pactl", "parec"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(f"{tool} is not installed")
        log = open(self.folder / "server.log", "wb")
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--enable-memfd=no",
             "--load=module-native-protocol-unix", f"--load={SINK}"],
            env=self.tool_environment, stdout=log, stderr=log)
        log.close()
        if not wait_for(lambda: self._succeeds("pactl", "info"), 10):
            self.__exit__()
            raise unittest.SkipTest("PulseAudio did not start")
        self._succeeds("pactl", "set-default-sink", "capture")
        return self

    def start_recording(self):
        """Records the sink into recording.raw from the moment data arrives."""
        self.recording = self.folder / "recording.raw"
        with open(self.recording, "wb") as output:
            self.recorder = subprocess.Popen(
                ["parec", "--device=capture.monitor", "--format=float32le", "--channels=1",
                 "--rate=44100", "--latency-msec=10"],
                env=self.tool_environment, stdout=output, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: self.recording.stat().st_size > 0, 5):
            raise AssertionError("the recorder did not start")

    def stop_recording(self):
        """What the sink played while recording, as float32 little-endian bytes."""
        time.sleep(0.3)  # until what was played last has reached the recorder
        self.recorder.terminate()
        self.recorder.wait()
        self.recorder = None
        return self.recording.read_bytes()

    def __exit__(self, *exception):
        for process in (self.recorder, self.server):
            if process is not None:
                process.terminate()
                process.wait()
