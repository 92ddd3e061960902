#!/usr/bin/python3 -B
"""The package is made by the shipping build, which is the tested 32-bit build without its tests, stand-ins and
simulators. This reads the package's modules and holds them against the tested build's files, and against their
64-bit twins."""
import os
import re
import struct
import subprocess
import tempfile
import unittest
import zipfile
from pathlib import Path

from pe_module import modules_in

ROOT = Path(__file__).resolve().parents[2]
TESTED = ROOT / "build/win32/bin"
TWINS = ROOT / "build/win64/bin"

RUNTIME = {"libgcc_s_dw2-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll"}

WINDOWS = {name + ".dll" for name in """
    advapi32 comctl32 comdlg32 gdi32 iphlpapi kernel32 msimg32 msvcrt newdev ole32 oleaut32 rpcrt4 setupapi shell32
    shlwapi user32 version windowscodecs winmm ws2_32""".split()}

# Foreign programs load these, and bind their exports by name.
FOR_OUTSIDERS = set("""
    OmbrikUSB.dll QuellarCal.dll QuellarSensorUSB.dll QmTwainIntraoralDS.ds QmTwainVelthoranDS.ds hxlink.dll
    QmLTools.dll QmSensor.dll QmUtil.dll qmfileio.dll""".split())

DELIVERABLES = FOR_OUTSIDERS | set("""
    OMVIDuzu.exe OMVIUSB.dll QmNet2.dll WyCryptFunc.dll WyCryptPwd.exe WyImaging.dll WyOMVIConf.exe
    WyOMVISensorSetup.exe WyQN3E.exe WyQN3ECtl.dll WyQN3PrePro.dll WyQN3USB.exe WySensorDownload.dll WyXml.dll
    discstart.exe drvinstall.exe""".split())

# Older 32-bit callers bind this one by its decorated name.
ONLY_IN_32_BITS = {"QmNet2.dll": ["_CheckApiVersion@8"]}

# The tested build gives these the simulated sensors' made-up firmware and guard values, the shipping build those of
# the sensors' maker, or none.
WITH_FIRMWARE = {"OmbrikUSB.dll", "QuellarSensorUSB.dll"}


def place(module):
    """The earlier download library has the name of the current one, in a folder of its own."""
    return module.path.parent.name == "WySensorDownload-1.0", module.name


def stripped(module):
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / module.name
        subprocess.run(["i686-w64-mingw32-strip", "-o", copy, module.path], env=os.environ | {"SOURCE_DATE_EPOCH": "0"}, check=True)
        return copy.read_bytes()


def comparable(exports):
    """C++ names hold their parameters' types, of which size_t differs between the builds."""
    names = subprocess.run(["x86_64-w64-mingw32-c++filt", "--no-strip-underscore"], input="\n".join(exports),
                           check=True, capture_output=True, text=True).stdout.splitlines()
    return sorted(re.sub(r"unsigned long long|unsigned int|\b\d+u(ll)?", "#", name) for name in names)


class PackageTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        output = subprocess.run([ROOT / "run", "package"], check=True, stdout=subprocess.PIPE, text=True).stdout
        cls.folder = Path(cls.enterClassContext(tempfile.TemporaryDirectory()))
        with zipfile.ZipFile(output.splitlines()[-1]) as package:
            package.extractall(cls.folder)
        cls.modules = modules_in(cls.folder)
        cls.ours = [module for module in cls.modules if module.name not in RUNTIME]

    def check_each(self, modules, check):
        for module in modules:
            with self.subTest(str(module.path.relative_to(self.folder))):
                check(module)

    def test_holds_the_deliverables_and_no_other_module(self):
        self.assertEqual({module.name for module in self.modules}, DELIVERABLES | RUNTIME)

    def test_holds_every_data_file_of_the_tested_build(self):
        def data_files(folder):
            return {path.name for path in folder.rglob("*.*") if path.is_file() and path.suffix != ".dll"}

        self.assertEqual(data_files(TESTED) - data_files(self.folder), set())

    def test_modules_are_those_that_the_tests_run(self):
        tested = {place(module): module for module in modules_in(TESTED)}

        def check(module):
            self.assertEqual(module.path.read_bytes() == stripped(tested[place(module)]),
                             module.name not in WITH_FIRMWARE)

        self.check_each(self.modules, check)

    def test_modules_are_stripped_protected_and_versioned(self):
        def check(module):
            self.assertTrue(module.is_32_bit and module.is_stripped and module.has_relocations)
            self.assertLessEqual({"DYNAMIC_BASE", "NX_COMPAT"}, module.characteristics)
            self.assertTrue(module.name in RUNTIME or module.contains("VS_VERSION_INFO".encode("utf-16-le")))

        self.check_each(self.modules, check)

    def test_exports_are_those_of_the_64_bit_twins(self):
        twins = {place(module): module for module in modules_in(TWINS)}
        self.check_each(self.ours, lambda module: self.assertEqual(
            comparable(module.exports), comparable([*twins[place(module)].exports, *ONLY_IN_32_BITS.get(module.name, [])])))

    def test_every_import_is_of_windows_or_is_exported_beside_its_user(self):
        def check(module):
            # The earlier download library is used by putting it in the place of the current one.
            folder = module.path.parent.parent if module.path.parent.name == "WySensorDownload-1.0" else module.path.parent
            neighbours = {other.name.lower(): other for other in self.modules if other.path.parent == folder}
            self.assertIn("kernel32.dll", module.imports)
            for library, names in module.imports.items():
                if library not in WINDOWS:
                    self.assertIn(library, neighbours.keys())
                    self.assertEqual(names - neighbours[library].exports, set(), library)

        self.check_each(self.modules, check)

    def test_what_outsiders_load_has_plain_names_and_its_own_runtime(self):
        def check(module):
            self.assertTrue(module.exports)
            self.assertEqual([name for name in module.exports if not re.fullmatch(r"[A-Za-z]\w*", name)], [])
            self.assertEqual(module.imports.keys() & RUNTIME, set())

        self.check_each([module for module in self.modules if module.name in FOR_OUTSIDERS], check)

    def test_no_made_up_firmware_ships(self):
        """Neither the simulated sensors' files nor their guard values, which the tested build has."""
        tested = modules_in(TESTED)
        firmware = ROOT / "Simulators/UsbSensors/Firmware"
        files = ["Apps.dldr", "FlashWriter.hex"]
        guards = re.findall(r"set\((\w+_GUARD) 0x([0-9A-F]+)\)", (firmware / "Guards.cmake").read_text())
        self.assertEqual(len(guards), 3)
        made_up = {name: (firmware / name).read_bytes() for name in files}
        made_up |= {name: struct.pack("<I", int(value, 16)) for name, value in guards}
        for name, data in made_up.items():
            with self.subTest(name):
                self.assertTrue(any(module.contains(data) for module in tested), "the search is blind")
                self.assertEqual([module.name for module in self.modules if module.contains(data)], [])
                self.assertEqual(list(self.folder.rglob(name)), [])


if __name__ == "__main__":
    unittest.main()
