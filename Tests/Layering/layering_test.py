#!/usr/bin/python3 -B
"""Includes point down the table of docs/architecture.md, never up, and no deliverable includes or links anything of
Simulators/ or Tests/. The headers that each source really includes are those that the compiler told Ninja, so
generated ones count too."""
import os
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(sys.argv.pop(1)).resolve()

# From the bottom up. Within a level, anything goes; the longest matching folder decides.
LEVELS = [
    ["Platform/"],
    ["Common/"],
    ["Kernel/"],
    ["Drivers/"],
    ["Common/Plugin/", "Common/Config/", "Common/CommunicationLog/"],
    ["Kernel/Plugins/"],
    ["Extension/"],
    ["Tools/"],
]


def level(path):
    """None for what is no module's own: simulators, tests, and whatever lies outside these folders."""
    if "/tests/" in path:
        return None
    matches = [(len(folder), number) for number, folders in enumerate(LEVELS) for folder in folders
               if path.startswith(folder)]
    return max(matches)[1] if matches else None


def in_tree(path):
    """The path below the sources; a generated file counts as lying where its folder's sources lie. Ninja names the
    files of the system by their absolute paths, and ours relative to the build."""
    if path.startswith("/"):
        return None
    absolute = Path(os.path.normpath(BUILD / path))
    base = BUILD if absolute.is_relative_to(BUILD) else ROOT
    return absolute.relative_to(base).as_posix() if absolute.is_relative_to(base) else None


def ninja(*arguments):
    return subprocess.run(["ninja", "-C", BUILD, *arguments], check=True, capture_output=True, text=True).stdout


def linked_of_tests(target):
    """The objects and libraries of simulators and tests that go into a target."""
    inputs = ninja("-t", "inputs", target).split()
    return [path for path in inputs if path.endswith((".obj", ".a")) and
            (path.startswith(("Simulators/", "Tests/")) or "/tests/" in path)]


def included_headers():
    """Each compiled source below the sources, with the headers that it includes."""
    deps = ninja("-t", "deps")
    for block in deps.split("\n\n"):
        source, *headers = [in_tree(line.strip()) for line in block.strip().splitlines()[1:]] or [None]
        if source:
            yield source, [header for header in headers if header]


class LayeringTest(unittest.TestCase):
    maxDiff = None

    def test_includes_point_down(self):
        seen, upward = set(), []
        for source, headers in included_headers():
            if level(source) is None:
                continue
            seen.add(source)
            upward += [f"{source} includes {header}" for header in headers
                       if level(header) is None or level(header) > level(source)]
        self.assertEqual(upward, [])

        tracked = subprocess.run(["git", "-C", ROOT, "ls-files", "*.cpp"], check=True, capture_output=True,
                                 text=True).stdout.split()
        self.assertEqual({path for path in tracked if level(path) is not None} - seen, set(), "not compiled here")

    def test_deliverables_link_nothing_of_simulators_or_tests(self):
        self.assertTrue(linked_of_tests("tests/PlatformTest.exe"), "the search is blind")
        deliverables = [line.partition(":")[0] for line in ninja("-t", "targets", "all").splitlines()
                        if line.startswith("bin/") and line.partition(":")[0].endswith((".dll", ".exe", ".ds"))]
        self.assertGreater(len(deliverables), 20)
        linked = {target: linked_of_tests(target) for target in deliverables}
        self.assertEqual({target: paths for target, paths in linked.items() if paths}, {})


if __name__ == "__main__":
    unittest.main()
