"""What the kernel says about a running process: CPU time, resident memory, and resident memory
by kind of mapping."""
import os
import re
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    """utime + stime of every thread of pid, in clock ticks."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # fields 14 and 15 of proc(5)


def status_kb(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def threads(pid):
    return status_kb(pid, "Threads")


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


# Kinds of mapping, in the order they are printed. A path is a GL/driver library when it is
# part of the OpenGL stack or the software rasteriser behind it (Mesa's drivers load LLVM).
GROUPS = [
    ("gl", "GL/driver libraries (libGL*, dri, gallium, LLVM, drm)"),
    ("program", "the program's own image"),
    ("lib", "other shared libraries"),
    ("heap", "heap ([heap], brk)"),
    ("anon", "anonymous mappings (malloc arenas, large blocks, mmap)"),
    ("stack", "stacks (main and thread stacks)"),
    ("file", "other files and shared memory (fonts, memfd, /dev/shm, SysV)"),
    ("kernel", "kernel pages ([vdso], [vvar])"),
]
_GL = re.compile(r"/(libGL[^/]*|libGLX[^/]*|libGLdispatch[^/]*|libEGL[^/]*|libglapi[^/]*|libgbm[^/]*"
                 r"|libdrm[^/]*|libgallium[^/]*|libLLVM[^/]*|libvulkan[^/]*|libxshmfence[^/]*"
                 r"|libxcb-(glx|dri2|dri3|present|sync)[^/]*|libsensors[^/]*|[^/]*_dri\.so[^/]*)$"
                 r"|/dri/")
_SO = re.compile(r"\.so(\.|$)")


def _thread_stack_pointers(pid, samples=20):
    """Stack pointers of the threads, read while each is off the CPU (a busy renderer's worker
    threads are often running, so a few samples are taken). The kernel no longer labels thread
    stacks in smaps, so this is how they are found."""
    sps = {}
    for _ in range(samples):
        for tid in os.listdir("/proc/%d/task" % pid):
            if tid in sps:
                continue
            try:
                with open("/proc/%d/task/%s/syscall" % (pid, tid)) as f:
                    parts = f.read().split()
            except OSError:
                continue
            if len(parts) >= 3:  # "running" has no stack pointer to give
                sps[tid] = int(parts[-2], 16)
        if len(sps) == len(os.listdir("/proc/%d/task" % pid)):
            break
        time.sleep(0.005)
    return list(sps.values())


def _kind(path, program, start, end, sps):
    if path == "[heap]":
        return "heap"
    if path == "[stack]" or any(start <= sp < end for sp in sps):
        return "stack"
    if path in ("[vdso]", "[vvar]", "[vsyscall]"):
        return "kernel"
    if not path or path.startswith("[anon"):
        return "anon"
    real = path.replace(" (deleted)", "")
    if real == program:
        return "program"
    if _GL.search(real):
        return "gl"
    if _SO.search(real):
        return "lib"
    return "file"


def smaps_by_kind(pid):
    """{kind: {"rss": kB, "pss": kB, "n": mappings}} plus "total", from /proc/PID/smaps."""
    program = os.path.realpath("/proc/%d/exe" % pid)
    sps = _thread_stack_pointers(pid)
    out = {k: {"rss": 0, "pss": 0, "n": 0} for k, _ in GROUPS}
    header = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \d+\s*(.*)$")
    kind = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            m = header.match(line)
            if m:
                kind = _kind(m.group(3).strip(), program, int(m.group(1), 16), int(m.group(2), 16), sps)
                out[kind]["n"] += 1
            elif kind and line.startswith("Rss:"):
                out[kind]["rss"] += int(line.split()[1])
            elif kind and line.startswith("Pss:"):
                out[kind]["pss"] += int(line.split()[1])
    out["total"] = {key: sum(v[key] for k, v in out.items()) for key in ("rss", "pss", "n")}
    out["threads"] = threads(pid)
    return out
