#!/usr/bin/env python3
"""Checks a credits page (notices.py) against what the build ships.

    check_notices.py desktop --page FILE --binary FILE --version V
    check_notices.py web --page FILE --font-file FILE --version V

desktop: every library the loader resolves for the program is owned by a Debian package whose
copyright file stands on the page word for word, and so do the libraries the game is written
on, header-only ones included. web: the libraries the site compiles in have their notices and
the ones it leaves out (the modules and readers the web build turns off) have none; the cut font
keeps its licence records. Both: the Open Font License's text and the version are there.
Prints one line per fault and exits 1 on any.
"""

import argparse
import html
import re
import subprocess
import sys

# Source packages of what the game is written on, whatever the loader shows (a header-only
# library never shows there).
DESKTOP = ["libsdl2", "libsdl2-ttf", "libsdl2-image", "libsdl2-mixer", "freetype", "libpng1.6",
           "zlib", "box2d", "nlohmann-json3", "cli11", "fonts-noto-cjk"]
# The site: the libraries scripts/web builds and links, the header-only ones, the compiler's
# runtime, the font; and what the site does not hold (FreeType's PNG, bzip2, Brotli and
# HarfBuzz support and SDL_image's PNG reader are off there).
WEB = ["libsdl2", "libsdl2-ttf", "libsdl2-image", "libsdl2-mixer", "freetype", "zlib", "box2d",
       "libwebp", "nlohmann-json3", "cli11", "emscripten", "fonts-noto-cjk"]
NOT_WEB = ["libpng1.6", "harfbuzz", "bzip2", "brotli"]
OFL = "SIL OPEN FONT LICENSE Version 1.1"


def sections(page):
    """{source package: notice text} of a credits page."""
    found = {}
    for m in re.finditer(r'<h2 id="[^"]*" data-source="([^"]*)">[^<]*</h2>\s*<pre>(.*?)</pre>',
                         page, re.S):
        found[html.unescape(m.group(1))] = html.unescape(m.group(2))
    return found


def owner(path):
    for p in dict.fromkeys([path, path.replace("/usr/lib/", "/lib/", 1),
                            path.replace("/lib/", "/usr/lib/", 1)]):
        r = subprocess.run(["dpkg", "-S", p], capture_output=True, text=True)
        if r.returncode == 0:
            return r.stdout.split(":")[0].split(",")[0].strip()
    return None


def check_desktop(args, notices, faults):
    texts = set(notices.values())
    out = subprocess.run(["ldd", args.binary], check=True, capture_output=True, text=True).stdout
    for lib in sorted(set(re.findall(r"=> (/\S+)", out))):
        pkg = owner(lib)
        if not pkg:
            faults.append("%s: no Debian package owns it, so its notice is unknown" % lib)
            continue
        with open("/usr/share/doc/%s/copyright" % pkg, encoding="utf-8", errors="replace") as f:
            if f.read() not in texts:
                faults.append("%s (%s): its copyright file is not on the page" % (lib, pkg))
    for source in DESKTOP:
        if source not in notices:
            faults.append("%s: no notice" % source)


def check_web(args, notices, faults):
    for source in WEB:
        if source not in notices:
            faults.append("%s: no notice" % source)
    for source in NOT_WEB:
        if source in notices:
            faults.append("%s: a notice of what the site does not hold" % source)
    from fontTools.ttLib import TTFont
    names = TTFont(args.font_file)["name"]
    for name_id, what in ((0, "copyright"), (7, "trademark"), (13, "licence"),
                          (14, "licence address")):
        if not names.getDebugName(name_id):
            faults.append("%s: the %s record (name ID %d) is gone" % (args.font_file, what, name_id))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("kind", choices=["desktop", "web"])
    ap.add_argument("--page", required=True)
    ap.add_argument("--binary")
    ap.add_argument("--font-file", help="web: the font the site carries")
    ap.add_argument("--version", required=True)
    args = ap.parse_args(argv)
    with open(args.page, encoding="utf-8") as f:
        page = f.read()
    notices = sections(page)
    faults = []
    (check_desktop if args.kind == "desktop" else check_web)(args, notices, faults)
    if OFL.lower() not in notices.get("fonts-noto-cjk", "").lower():
        faults.append("fonts-noto-cjk: the Open Font License's text is not on the page")
    if "Pachinko %s</h1>" % args.version not in page:
        faults.append("the page does not show the version %s" % args.version)
    for fault in faults:
        print("notices: " + fault, file=sys.stderr)
    print("notices: %d components, %d faults" % (len(notices), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
