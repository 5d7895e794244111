"""Reads a timings document strictly and prints it as plain lines for the C++ test to check.

S index seed durationMs totalSamples fileSampleRateHz settingsDurationMs
F file name
G firstSample playedLength noteHz presetNumber effects (comma-separated, or -)
"""
import json
import sys

SETTING_NAMES = [
    "durationMs", "freqFromHz", "freqToHz", "segmentCountSetting", "minSegmentPercent",
    "envelopeWidth", "distortOn", "filterOn", "metallicOn", "chorusOn", "wobbleOn",
    "chorusAmount", "wobbleRate",
]


def reject_constant(name):
    raise ValueError("not a JSON number: " + name)


with open(sys.argv[1], encoding="utf-8") as source:
    document = json.load(source, parse_constant=reject_constant)

assert document["sequenceSampleRateHz"] == 44100
for sequence in document["sequences"]:
    assert list(sequence["settings"]) == SETTING_NAMES, sequence["settings"]
    print("S", sequence["index"], sequence["seed"], sequence["durationMs"],
          sequence["totalSamples"], sequence["fileSampleRateHz"],
          sequence["settings"]["durationMs"])
    print("F", sequence["file"])
    for segment in sequence["segments"]:
        print("G", segment["firstSample"], segment["playedLength"], repr(segment["noteHz"]),
              segment["presetNumber"], ",".join(segment["effects"]) or "-")
