"""What the headers of a Windows program or library say, as binutils reads them."""
import re
import subprocess
from pathlib import Path


class Module:
    def __init__(self, path: Path):
        self.path = path
        self.name = path.name
        self._dump = subprocess.run(["x86_64-w64-mingw32-objdump", "--private-headers", "--syms", path],
                                    check=True, capture_output=True, text=True, errors="replace").stdout

    @property
    def is_32_bit(self) -> bool:
        return "file format pei-i386" in self._dump

    @property
    def is_stripped(self) -> bool:
        return "no symbols" in self._dump

    @property
    def characteristics(self) -> set[str]:
        """Such as DYNAMIC_BASE and NX_COMPAT."""
        return set(self._dump.partition("DllCharacteristics")[2].partition("SizeOfStackReserve")[0].split())

    @property
    def has_relocations(self) -> bool:
        return "PE File Base Relocations" in self._dump

    @property
    def exports(self) -> set[str]:
        table = self._dump.partition("[Ordinal/Name Pointer] Table")[2].partition("\n\n")[0]
        return set(re.findall(r"\] (\S+)", table))

    @property
    def imports(self) -> dict[str, set[str]]:
        """The imported names by library, whose name is in lower case."""
        imports = {}
        for library, table in re.findall(r"DLL Name: (\S+)\n.*?\n(.*?)\n\n", self._dump, re.DOTALL):
            imports.setdefault(library.lower(), set()).update(line.split()[2] for line in table.splitlines())
        return imports

    def contains(self, data: bytes) -> bool:
        return data in self.path.read_bytes()


def is_module(path: Path) -> bool:
    """By its contents, whatever its name ends in."""
    if not path.is_file():
        return False
    with path.open("rb") as file:
        return file.read(2) == b"MZ"


def modules_in(folder: Path) -> list[Module]:
    return [Module(path) for path in sorted(folder.rglob("*")) if is_module(path)]
