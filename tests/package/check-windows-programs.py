#!/usr/bin/env python3
"""Checks the Windows programs as Windows will load them: each carries its application
manifest (run as the invoking user, Windows 7 to 11, long paths; the dialog also per-monitor
DPI awareness and common controls 6); the console programs import nothing a stock Windows 7
SP1 lacks: only system DLLs every Windows 7 has, and none of the functions Windows added later
that the MinGW runtime, libstdc++ or our code could pull in; the dialog, which Qt 6 holds to
Windows 10, only system DLLs of Windows 10 (no MinGW or Qt DLL to ship beside it).

Usage: check-windows-programs.py FOLDER   (holding clientlist.exe, clientlist-tool.exe and
clientlist-access.exe). Prints one line per problem; exit status 1 when there is one."""

import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# --- Reading a PE file: sections, the resource tree, the import tables. -------------------


class PeFile:
    def __init__(self, path):
        self.data = Path(path).read_bytes()
        if self.data[:2] != b"MZ":
            raise ValueError("not a Windows program")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", self.data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        self.wide = magic == 0x20B  # PE32+: 64-bit
        directories = optional + (112 if self.wide else 96)
        count = struct.unpack_from("<I", self.data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", self.data, directories + 8 * i) for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} is in no section")

    def text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def resource(self, kind, name):
        """The bytes of the first language of resource (kind, name), both numbers, or None."""
        rva, _ = self.directories[2]
        if not rva:
            return None
        root = self.offset(rva)

        def entry(directory, wanted):
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if wanted is None or (not ident & 0x80000000 and ident == wanted):
                    return target
            return None

        target = root
        for wanted in (kind, name, None):
            found = entry(target, wanted)
            if found is None:
                return None
            target = root + (found & 0x7FFFFFFF)
        data_rva, size = struct.unpack_from("<II", self.data, target)
        start = self.offset(data_rva)
        return self.data[start:start + size]

    def imports(self):
        """{DLL name: [function names, or "#ordinal"]}, the ordinary and the delay-loaded ones."""
        found = {}
        thunk_size, ordinal_flag = (8, 1 << 63) if self.wide else (4, 1 << 31)

        def walk(thunks, dll):
            names = found.setdefault(dll, [])
            position = self.offset(thunks)
            while True:
                value = struct.unpack_from("<Q" if self.wide else "<I", self.data, position)[0]
                if not value:
                    return
                names.append(f"#{value & 0xFFFF}" if value & ordinal_flag else self.text(value + 2))
                position += thunk_size

        rva, _ = self.directories[1]
        position = self.offset(rva) if rva else None
        while position is not None:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.data, position)
            if not name:
                break
            walk(lookup or first, self.text(name))
            position += 20
        if len(self.directories) > 13 and self.directories[13][0]:
            position = self.offset(self.directories[13][0])
            while True:
                _, name, _, _, lookup = struct.unpack_from("<IIIII", self.data, position)[:5]
                if not name:
                    break
                walk(lookup, self.text(name))
                position += 32
        return found


# --- What the programs must carry and may import. -------------------------------------------

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

PROGRAMS = {  # name: (machine, the dialog's manifest, the oldest Windows it runs on)
    "clientlist.exe": (0x8664, False, 7),
    "clientlist-access.exe": (0x14C, False, 7),
    "clientlist-tool.exe": (0x8664, True, 10),
}

# System DLLs that every Windows 7 SP1 has, in both bitnesses. Anything else (api-ms-win-*
# API sets, ucrtbase, the MinGW or Qt DLLs) is not to be relied on there.
WINDOWS_7_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll",
    "iphlpapi.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll", "odbc32.dll", "ole32.dll",
    "oleaut32.dll", "rpcrt4.dll", "secur32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
}

# What Windows 10 adds that Qt 6 uses: Direct3D and DirectWrite, per-monitor DPI (shcore), and
# the API sets of Windows 8 and later.
WINDOWS_10_DLLS = WINDOWS_7_DLLS | {
    "authz.dll", "d3d9.dll", "d3d11.dll", "dwrite.dll", "dxgi.dll", "shcore.dll",
    "api-ms-win-core-synch-l1-2-0.dll", "api-ms-win-core-winrt-l1-1-0.dll",
    "api-ms-win-core-winrt-string-l1-1-0.dll",
}

# Functions of those DLLs that Windows 8 or later added, among them all that the MinGW-w64
# runtime, winpthreads and libstdc++ use when built for a newer Windows.
AFTER_WINDOWS_7 = {
    # kernel32, Windows 8 and 8.1
    "GetSystemTimePreciseAsFileTime", "CreateFile2", "CopyFile2", "GetCurrentThreadStackLimits",
    "InitializeSynchronizationBarrier", "EnterSynchronizationBarrier", "DeleteSynchronizationBarrier",
    "GetOverlappedResultEx", "SetThreadInformation", "GetThreadInformation", "SetProcessInformation",
    "GetProcessInformation", "PrefetchVirtualMemory", "OfferVirtualMemory", "ReclaimVirtualMemory",
    "DiscardVirtualMemory", "CreateFileMappingFromApp", "MapViewOfFileFromApp", "GetFirmwareType",
    "GetProcessMitigationPolicy", "SetProcessMitigationPolicy", "GetCurrentPackageId", "GetCurrentPackageFullName",
    "GetCurrentPackagePath", "GetPackageFamilyName", "GetCurrentApplicationUserModelId",
    "GetDynamicTimeZoneInformationEffectiveYears", "SetDefaultDllDirectories", "AddDllDirectory",
    "RemoveDllDirectory", "CreateEnclave", "GetMemoryErrorHandlingCapabilities", "GetSystemTimeAdjustmentPrecise",
    # kernel32, Windows 10 and 11
    "SetThreadDescription", "GetThreadDescription", "QueryInterruptTime", "QueryInterruptTimePrecise",
    "QueryUnbiasedInterruptTimePrecise", "VirtualAlloc2", "MapViewOfFile3", "CreateFileMapping2",
    "GetSystemCpuSetInformation", "SetThreadSelectedCpuSets", "GetProcessDefaultCpuSets", "GetIntegratedDisplaySize",
    "GetFileInformationByName", "SetThreadpoolTimerEx", "SetThreadpoolWaitEx", "GetTempPath2A", "GetTempPath2W",
    # kernelbase-only, reached through kernel32 by nothing on Windows 7
    "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll", "AppPolicyGetProcessTerminationMethod",
    # user32, Windows 8 and later (DPI, pointer input)
    "SetProcessDpiAwarenessContext", "GetDpiForWindow", "GetDpiForSystem", "GetSystemMetricsForDpi",
    "AdjustWindowRectExForDpi", "EnableNonClientDpiScaling", "SystemParametersInfoForDpi",
    "GetWindowDpiAwarenessContext", "GetThreadDpiAwarenessContext", "SetThreadDpiAwarenessContext",
    "AreDpiAwarenessContextsEqual", "GetAwarenessFromDpiAwarenessContext", "LogicalToPhysicalPointForPerMonitorDPI",
    "PhysicalToLogicalPointForPerMonitorDPI", "GetPointerType", "GetPointerInfo", "GetPointerDevices",
    "EnableMouseInPointer", "IsImmersiveProcess", "SetDisplayAutoRotationPreferences", "SetCoalescableTimer",
    # shcore (Windows 8.1)
    "GetDpiForMonitor", "SetProcessDpiAwareness", "GetProcessDpiAwareness",
}


def check_manifest(name, program, dialog):
    problems = []
    raw = program.resource(24, 1)
    if raw is None:
        return [f"{name}: no application manifest (resource 1 of type 24)"]
    try:
        root = ET.fromstring(raw)
    except ET.ParseError as error:
        return [f"{name}: the manifest is no well-formed XML: {error}"]
    levels = [e.get("level") for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        problems.append(f"{name}: requestedExecutionLevel is {levels}, not asInvoker")
    declared = {e.get("Id", "").lower() for e in root.iter(COMPATIBILITY + "supportedOS")}
    for guid, version in SUPPORTED_OS.items():
        if guid not in declared:
            problems.append(f"{name}: the manifest does not declare {version} (supportedOS)")
    long_paths = [(e.text or "").strip() for e in root.iter(SETTINGS_2016 + "longPathAware")]
    if long_paths != ["true"]:
        problems.append(f"{name}: longPathAware is {long_paths}, not true")
    awareness = [(e.text or "").replace(" ", "") for e in root.iter(SETTINGS_2016 + "dpiAwareness")]
    legacy = [(e.text or "").strip() for e in root.iter(SETTINGS_2005 + "dpiAware")]
    controls = [e.get("version") for e in root.iter(ASM_V1 + "assemblyIdentity")
                if e.get("name") == "Microsoft.Windows.Common-Controls"]
    if dialog:
        if not awareness or not awareness[0].lower().startswith("permonitorv2,"):
            problems.append(f"{name}: dpiAwareness is {awareness}, not PerMonitorV2 with a fallback")
        if legacy != ["true/pm"]:
            problems.append(f"{name}: dpiAware (for older Windows) is {legacy}, not true/pm")
        if controls != ["6.0.0.0"]:
            problems.append(f"{name}: common controls 6 are not asked for ({controls})")
    elif awareness or legacy or controls:
        problems.append(f"{name}: a console program's manifest asks for DPI awareness or common controls")
    return problems


def check_imports(name, program, oldest_windows):
    problems = []
    imported = program.imports()
    if "kernel32.dll" not in {dll.lower() for dll in imported}:
        return [f"{name}: the import table was not read (no KERNEL32.dll in it)"]
    system_dlls = WINDOWS_7_DLLS if oldest_windows == 7 else WINDOWS_10_DLLS
    for dll, functions in sorted(imported.items()):
        if dll.lower() not in system_dlls:
            problems.append(f"{name}: imports {dll}, which is not a system DLL of Windows {oldest_windows}")
        if oldest_windows == 7:
            for function in sorted(set(functions) & AFTER_WINDOWS_7):
                problems.append(f"{name}: imports {dll}!{function}, which Windows 7 lacks")
    return problems


def main():
    folder = Path(sys.argv[1])
    problems = []
    for name, (machine, dialog, oldest_windows) in PROGRAMS.items():
        try:
            program = PeFile(folder / name)
        except (OSError, ValueError) as error:
            problems.append(f"{name}: {error}")
            continue
        if program.machine != machine:
            problems.append(f"{name}: built for machine {program.machine:#x}, not {machine:#x}")
        problems += check_manifest(name, program, dialog)
        problems += check_imports(name, program, oldest_windows)
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("windows programs: manifests present; clientlist.exe and clientlist-access.exe import only what "
              "Windows 7 has, clientlist-tool.exe only system DLLs of Windows 10")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
