#!/usr/bin/env bash
# GMP and MPFR for WebAssembly, for the software extended type of the wasm
# build, built from Debian's own source packages inside the build tree:
#
#   build_libraries.sh <work folder> <jobs>
#
# The sources come through apt-get source with a private apt configuration in
# <work>/apt: its deb-src entries are the machine's own "deb" entries
# (/etc/apt/sources.list and sources.list.d/, one-line or deb822) read as
# "deb-src", so no archive address is written here and /etc/apt is left
# untouched. apt checks the source packages against the archive's signed
# index as it does for binary packages.
#
# Installs libgmp.a, libmpfr.a, their headers and .pc files into
# <work>/prefix and writes <work>/prefix/built when all went well; a run
# that finds that file does nothing.
set -euo pipefail
work=$(realpath -m "$1")
jobs=${2:-4}
prefix=$work/prefix
if [ -e "$prefix/built" ]; then
  exit 0
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The private apt configuration.
apt_dir=$work/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources"
python3 - "$apt_dir/sources/deb-src.sources" <<'EOF'
import glob, re, sys
entries = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        if re.search(r"^Types:.*\bdeb\b", stanza, re.M) and not re.search(r"^Enabled:\s*no", stanza, re.M | re.I):
            entries.append(re.sub(r"^Types:.*$", "Types: deb-src", stanza.strip(), flags=re.M))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except FileNotFoundError:
        continue
    for line in lines:
        match = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)$", line)
        if match:
            options = ""
            signed = re.search(r"signed-by=(\S+?)[\s\]]", match.group(1) or "")
            if signed:
                options = "Signed-By: %s\n" % signed.group(1)
            entries.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s"
                           % (match.group(2), match.group(3), match.group(4), options))
if not entries:
    sys.exit("no 'deb' entry in /etc/apt to read as 'deb-src'")
open(sys.argv[1], "w").write("\n\n".join(e.strip() for e in entries) + "\n")
EOF
cat > "$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt_dir/apt.conf
apt-get update -q
sources=$work/sources
rm -rf "$sources"
mkdir -p "$sources"
(cd "$sources" && apt-get source -q gmp mpfr4)
gmp_source=$(echo "$sources"/gmp-*/)
mpfr_source=$(echo "$sources"/mpfr4-*/)

# Debian's GMP source leaves out the manual (doc/), which configure and the
# top Makefile still name.
sed -i 's| doc/Makefile | |' "$gmp_source/configure"
sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$gmp_source/Makefile.in"

# --host=none: generic C, no assembly; static archives only.
common=(--host=none --disable-assembly --disable-shared --enable-static --prefix="$prefix")
rm -rf "$work/gmp" "$work/mpfr"
mkdir -p "$work/gmp" "$work/mpfr"
(cd "$work/gmp" &&
 emconfigure "$gmp_source/configure" "${common[@]}" CFLAGS=-O2 &&
 emmake make -j"$jobs" SUBDIRS="mpn mpz mpq mpf printf scanf rand" &&
 emmake make install SUBDIRS="mpn mpz mpq mpf printf scanf rand")
(cd "$work/mpfr" &&
 emconfigure "$mpfr_source/configure" "${common[@]}" --with-gmp="$prefix" CFLAGS=-O2 &&
 emmake make -j"$jobs" -C src &&
 emmake make -C src install &&
 emmake make install-pkgconfigDATA)
touch "$prefix/built"
