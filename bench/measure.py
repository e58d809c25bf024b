#!/usr/bin/env python3
"""Runs one command and prints "WALL_MS CPU_MS PEAK_KIB EXIT": the wall time from start to
exit, the processor time (user and system) of it and of every process it waited for, and
the largest resident set among them (as /usr/bin/time reports it: a copy of this program
made to start the command would count its own size). Its output is thrown away; its errors
go to ERRFILE.
    bench/measure.py ERRFILE COMMAND [ARG ...]"""
import os
import resource
import subprocess
import sys
import tempfile
import time


def main():
    errors, command = sys.argv[1], sys.argv[2:]
    with tempfile.NamedTemporaryFile(mode="r", suffix=".peak") as peak:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        with open(errors, "wb") as err:
            status = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", peak.name] + command,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err).returncode
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        kib = peak.read().split()
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    print(f"{wall * 1000:.1f} {cpu * 1000:.1f} {kib[-1] if kib else 0} {status}")


if __name__ == "__main__":
    main()
