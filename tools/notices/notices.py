#!/usr/bin/env python3
"""The credits page: every library compiled or linked into a build, and the font, with the
licence notices their authors ask to travel with them, found from the build itself.

    notices.py desktop --build DIR --binary FILE --font FILE --version V --out FILE
    notices.py web --build DIR --cache DIR --font FILE --version V --out FILE

What a build holds is read from it, not from a list: the program's link line (our objects and
archives, the libraries it names), the headers each of our objects was compiled with (the
compiler's dependency files beside the objects: a header-only library shows up there), and on
the desktop what the loader resolves (ldd). Each file found is mapped to the Debian package it
came from, and each package to its source package, whose copyright file is the notice:
/usr/share/doc/PKG/copyright for what the system installed, debian/copyright of the source
package a web library was compiled from (build-web/cache/src). A file no package owns (our own)
adds nothing; a library found whose notice cannot be found stops the build.
"""

import argparse
import glob
import html
import os
import re
import subprocess
import sys
import tarfile

class NoNotice(Exception):
    pass


# --- what a build holds ----------------------------------------------------------------------

def link_inputs(build, target_dir):
    """(objects, archives, libraries) of the link line of the program built in
    BUILD/TARGET_DIR (CMake's link.txt), as absolute paths."""
    link_dir = os.path.join(build, target_dir)
    link = glob.glob(os.path.join(link_dir, "CMakeFiles", "pachinko.dir", "link.txt"))
    if not link:
        raise NoNotice("no link line of the program in %s (is it built?)" % link_dir)
    with open(link[0], encoding="utf-8") as f:
        words = f.read().split()
    # Emscripten's link line keeps its objects and libraries in response files (@FILE).
    for w in list(words):
        if w.startswith("@"):
            with open(os.path.join(link_dir, w[1:]), encoding="utf-8") as f:
                words += f.read().split()
    objects, archives, libraries = [], [], []
    for w in (w.strip('"') for w in words):
        if w.startswith("-"):
            continue
        path = os.path.normpath(os.path.join(link_dir, w))
        if w.endswith(".o"):
            objects.append(path)
        elif w.endswith(".a"):
            archives.append(path)
        elif ".so" in os.path.basename(w):
            libraries.append(path)
    return objects, sorted(set(archives)), sorted(set(libraries))


def archive_objects(archive):
    """The objects of one of our archives: CMake keeps them in CMakeFiles/NAME.dir beside it."""
    name = os.path.basename(archive)[3:-2]
    folder = os.path.join(os.path.dirname(archive), "CMakeFiles", name + ".dir")
    return glob.glob(os.path.join(folder, "**", "*.o"), recursive=True)


def headers_of(objects):
    """Every header the objects were compiled with, from the compiler's .o.d files."""
    found = set()
    for obj in objects:
        try:
            with open(obj + ".d", encoding="utf-8") as f:
                text = f.read().replace("\\\n", " ")
        except FileNotFoundError:
            raise NoNotice("%s has no dependency file: the headers it used are unknown" % obj)
        for line in text.splitlines():
            _, _, deps = line.partition(": ")
            for dep in deps.split():
                if dep.endswith((".h", ".hpp", ".hh")) or "/include/" in dep:
                    found.add(os.path.normpath(dep))
    return found


def ldd(binary):
    out = subprocess.run(["ldd", binary], check=True, capture_output=True, text=True).stdout
    return sorted({m.group(1) for m in re.finditer(r"=> (/\S+)", out)})


# --- Debian packages -------------------------------------------------------------------------

def owners(paths):
    """{path: binary package} for the paths a Debian package installed (merged /usr: a library
    the loader finds in /lib may be listed under /usr/lib, and the other way round)."""
    wanted = {}
    for p in paths:
        for alias in {p, os.path.realpath(p)}:
            wanted[alias] = p
            if alias.startswith("/usr/lib/"):
                wanted[alias[4:]] = p
            elif alias.startswith("/lib/"):
                wanted["/usr" + alias] = p
    if not wanted:
        return {}
    out = subprocess.run(["dpkg", "-S"] + sorted(wanted), capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        pkgs, _, path = line.partition(": ")
        if path in wanted and "diversion" not in pkgs:
            found[wanted[path]] = pkgs.split(",")[0].strip().split(":")[0]
    return found


def sources_of(binaries):
    """{binary package: (source package, version)}."""
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${source:Package}\t${Version}\n"]
                         + sorted(binaries), capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        pkg, source, version = line.split("\t")
        found[pkg] = (source, version)
    return found


def system_notice(binary):
    path = "/usr/share/doc/%s/copyright" % binary
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        raise NoNotice("package %s has no %s" % (binary, path))


def source_notice(cache, source):
    """debian/copyright of a source package in the web build's cache, and its version."""
    tars = sorted(glob.glob(os.path.join(cache, "src", source + "_*.debian.tar.*")))
    if not tars:
        raise NoNotice("no Debian source of %s in %s/src" % (source, cache))
    version = os.path.basename(tars[-1])[len(source) + 1:].split(".debian.tar")[0]
    with tarfile.open(tars[-1]) as t:
        f = t.extractfile("debian/copyright")
        return f.read().decode("utf-8", "replace"), version


def source_of_cache_library(cache, archive):
    """The source package the web build compiled a static library of its cache from: the
    build folder that made the file (its CMake source folder, or its own name)."""
    name = os.path.basename(archive)
    for build in sorted(glob.glob(os.path.join(cache, "build", "*", ""))):
        if not glob.glob(os.path.join(build, "**", name), recursive=True):
            continue
        cmake_cache = os.path.join(build, "CMakeCache.txt")
        if os.path.exists(cmake_cache):
            with open(cmake_cache, encoding="utf-8") as f:
                m = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", f.read(), re.M)
            if m:
                return os.path.basename(m.group(1).rstrip("/"))
        return os.path.basename(build.rstrip("/"))
    raise NoNotice("no build in %s/build made %s" % (cache, name))


# --- the components --------------------------------------------------------------------------

class Component:
    def __init__(self, source, version, notice, what):
        self.source, self.version, self.notice, self.what = source, version, notice, set(what)


def add(components, source, version, notice, what):
    c = components.get(source)
    if c:
        c.what.update(what)
    else:
        components[source] = Component(source, version, notice, what)


def add_system(components, files, what_of):
    """Components for files the system's packages installed; what_of(file) says how the build
    used the file."""
    owned = owners(files)
    sources = sources_of(set(owned.values()))
    for path, binary in sorted(owned.items()):
        source, version = sources[binary]
        add(components, source, version, system_notice(binary), {what_of(path)})


def font_component(components, font):
    owned = owners([font])
    if font not in owned:
        raise NoNotice("no package owns the font %s" % font)
    binary = owned[font]
    source, version = sources_of({binary})[binary]
    notice = system_notice(binary)
    if "SIL OPEN FONT LICENSE" not in notice.upper():
        raise NoNotice("the notice of %s does not hold the Open Font License" % binary)
    add(components, source, version, notice, {"font: " + os.path.basename(font)})


def unpacked_sources(paths):
    """The Debian source packages the build unpacked and compiled itself (Box2D's, in
    build-deps/): {source: the folder whose src/ holds the package's files}."""
    found = {}
    for p in paths:
        d = os.path.dirname(p)
        while d != os.path.dirname(d):
            name, parent = os.path.basename(d), os.path.dirname(d)
            if glob.glob(os.path.join(parent, name + "_*.debian.tar.*")):
                found[name] = os.path.dirname(parent)
                break
            d = parent
    return found


def desktop(args):
    components = {}
    objects, archives, libraries = link_inputs(args.build, "app")
    for a in archives:
        objects += archive_objects(a)
    headers = headers_of(objects)
    for source, where in sorted(unpacked_sources(headers).items()):
        notice, version = source_notice(where, source)
        add(components, source, version, notice, {"compiled in from its Debian source"})
    add_system(components, sorted(headers), lambda p: "headers")
    linked = set(ldd(args.binary)) | {p for p in libraries if os.path.exists(p)}
    add_system(components, sorted(linked), lambda p: "library " + os.path.basename(p))
    font_component(components, args.font)
    return components


def web(args):
    components = {}
    args.cache = os.path.realpath(args.cache)
    prefix = os.path.join(args.cache, "prefix")
    objects, archives, _ = link_inputs(args.build, "app")
    ours = [a for a in archives if not a.startswith(prefix + os.sep)]
    for a in ours:
        objects += archive_objects(a)
    for a in archives:
        if a.startswith(prefix + os.sep):
            source = source_of_cache_library(args.cache, a)
            notice, version = source_notice(args.cache, source)
            add(components, source, version, notice, {"library " + os.path.basename(a)})
    # Headers of the prefix that no library of it installed are Debian's own copies (the
    # header-only libraries): the system's package of the same file is theirs.
    headers = headers_of(objects)
    copied = {}
    for h in headers:
        if h.startswith(prefix + os.sep + "include" + os.sep):
            system = "/usr/include/" + os.path.relpath(h, os.path.join(prefix, "include"))
            if os.path.exists(system):
                copied[system] = h
    owned = owners(sorted(copied))
    sources = sources_of(set(owned.values()))
    for path, binary in sorted(owned.items()):
        source, version = sources[binary]
        if source in components:
            continue  # the cache's own build of it (its headers are in Debian too)
        add(components, source, version, system_notice(binary), {"headers"})
    # The compiler's runtime (C and C++ libraries, allocator) is compiled into game.wasm.
    emcc = os.path.realpath(subprocess.run(["sh", "-c", "command -v emcc"], capture_output=True,
                                           text=True).stdout.strip() or "/usr/bin/emcc")
    add_system(components, [emcc], lambda p: "its C and C++ runtime, compiled in")
    font_component(components, args.font)
    return components


# --- the page --------------------------------------------------------------------------------

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Pachinko {version}: credits and licences</title>
<!-- No style of its own: the site allows no inline style (web/headers.json). -->
</head>
<body>
<h1>Pachinko {version}</h1>
<p>Pachinko version {version} ({build}) is built with the free software below. Each part's
licence asks that its notice travel with the game: here they are, as their Debian packages
carry them.</p>
<table id="components">
{rows}
</table>
{notices}
</body>
</html>
"""


def common_licences(components):
    """{name: text} of the licences in /usr/share/common-licenses that the notices point to
    rather than quote: a page read in a browser has no such folder to look in."""
    found = {}
    for c in components.values():
        for name in re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]+[A-Za-z0-9])", c.notice):
            path = "/usr/share/common-licenses/" + name
            if name not in found and os.path.isfile(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    found[name] = f.read()
    return found


def page(components, version, build):
    rows, notices = [], []
    for c in sorted(components.values(), key=lambda c: c.source):
        anchor = "n-" + re.sub(r"[^A-Za-z0-9.+-]", "-", c.source)
        rows.append('<tr><td><a href="#%s">%s</a></td><td>%s</td><td>%s</td></tr>'
                    % (anchor, html.escape(c.source), html.escape(c.version),
                       html.escape(", ".join(sorted(c.what)))))
        notices.append('<h2 id="%s" data-source="%s">%s %s</h2>\n<pre>%s</pre>'
                       % (anchor, html.escape(c.source), html.escape(c.source),
                          html.escape(c.version), html.escape(c.notice)))
    for name, text in sorted(common_licences(components).items()):
        notices.append('<h2 id="l-%s">/usr/share/common-licenses/%s</h2>\n<pre>%s</pre>'
                       % (html.escape(name), html.escape(name), html.escape(text)))
    return PAGE.format(version=html.escape(version), build=build, rows="\n".join(rows),
                       notices="\n".join(notices))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("kind", choices=["desktop", "web"])
    ap.add_argument("--build", required=True, help="the CMake build folder of the game")
    ap.add_argument("--binary", help="desktop: the program")
    ap.add_argument("--cache", help="web: the libraries' cache (build-web/cache)")
    ap.add_argument("--font", required=True, help="the font file the game's text comes from")
    ap.add_argument("--version", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    try:
        components = desktop(args) if args.kind == "desktop" else web(args)
    except NoNotice as e:
        print("notices: %s" % e, file=sys.stderr)
        return 1
    text = page(components, args.version,
                "desktop" if args.kind == "desktop" else "web")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(args.out + ".tmp", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
