#!/usr/bin/env bash
# GMP and MPFR for a target that Debian ships no library for, built from
# Debian's own source packages and kept in a cache folder between builds:
#
#   build_gmp_mpfr.sh <target> <cache folder> <jobs> <result file>
#
# <target>: wasm (emscripten's emconfigure/emmake), x86_64-w64-mingw32 or
# i686-w64-mingw32 (Debian's MinGW-w64 cross compilers). Static archives
# only (libgmp.a, libmpfr.a), their headers and .pc files, generic C without
# assembly. The prefix they are installed in is written to <result file>.
#
# The prefix is <cache>/<target>-gmp-<version>-mpfr-<version>-<key>, <key>
# a hash of what the libraries are made of: the versions of the source
# packages gmp and mpfr4 (those of the machine's libgmp-dev and libmpfr-dev
# where they are installed, so that every build of the suite uses the same
# GMP and MPFR), the compiler's version (emcc, or the cross gcc and its
# MinGW-w64 runtime) and the recipe's number below. A prefix is complete once it
# holds the file "built", which names them; until then a build holds
# <prefix>.lock, so that builds of the same libraries at the same time wait
# for one another.
#
# The sources come through apt-get source with a private apt configuration in
# <cache>/apt: its deb-src entries are the machine's own "deb" entries
# (/etc/apt/sources.list and sources.list.d/, one-line or deb822) read as
# "deb-src", so no archive address is written here and /etc/apt is left
# untouched. apt checks the source packages against the archive's signed
# index as it does for binary packages. The fetched files stay in
# <cache>/sources for the other targets.
#
# Each step prints a line with its log file; a failure prints what it needs.
set -euo pipefail
target=$1
cache=$(realpath -m "$2")
jobs=${3:-4}
result=$(realpath -m "$4")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
say() { echo "-- GMP and MPFR for $target: $*"; }
fail() {
  echo "GMP and MPFR for $target could not be built: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || fail "there is no $1 on PATH (Debian: apt-get install $2)"
}

case $target in
  wasm)
    need emconfigure emscripten
    compiler="emcc-$(emcc -dumpversion)"
    configure_wrapper=(emconfigure)
    make_wrapper=(emmake)
    host=none
    ;;
  x86_64-w64-mingw32 | i686-w64-mingw32)
    architecture=${target%%-*}
    architecture=${architecture//_/-}
    need "$target-gcc-posix" "gcc-mingw-w64-$architecture"
    runtime=$(dpkg-query -W -f='${Version}' "mingw-w64-$architecture-dev" 2>/dev/null || echo unknown)
    compiler_package=$(dpkg-query -W -f='${Version}' "gcc-mingw-w64-$architecture-posix" 2>/dev/null || echo unknown)
    compiler="gcc-$("$target-gcc-posix" -dumpfullversion)-$compiler_package-mingw-w64-$runtime"
    configure_wrapper=(env "CC=$target-gcc-posix" "AR=$target-ar" "RANLIB=$target-ranlib" "NM=$target-nm"
                       CC_FOR_BUILD=cc)
    make_wrapper=()
    host=$target
    need m4 m4  # GMP's configure, for the target's assembly-free mpn
    ;;
  *)
    fail "unknown target '$target' (wasm, x86_64-w64-mingw32, i686-w64-mingw32)"
    ;;
esac
need make make

# The versions: the machine's own GMP and MPFR, else the archive's.
source_version() {
  dpkg-query -W -f='${source:Version}\n' "$1" 2>/dev/null | head -n 1
}
private_apt() {
  # The private apt configuration and its lists, once for every target.
  local apt_dir=$cache/apt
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
  if [ -z "${apt_updated:-}" ]; then
    say "reading the archive's source index (log: $apt_dir/update.log)"
    apt-get update -q >"$apt_dir/update.log" 2>&1 || cannot_fetch "$apt_dir/update.log"
    apt_updated=yes
  fi
}
cannot_fetch() {
  local without=""
  if [ "$target" != wasm ]; then
    without="
Or configure with -DSUITE_MINGW_GMP_MPFR=OFF, to build without them."
  fi
  tail -n 5 "$1" >&2
  fail "Debian's source packages gmp ${gmp_version:-} and mpfr4 ${mpfr_version:-} could not be fetched (log: $1).
They are fetched by 'apt-get source' from the archives of the machine's own
'deb' entries in /etc/apt, read as 'deb-src'. To fetch them: install dpkg-dev
(apt-get install dpkg-dev), make those archives reachable from this machine
(network, proxy), and if an archive no longer holds these versions (those of
the installed libgmp-dev and libmpfr-dev), upgrade those two packages.
Or put the source packages' files (.dsc and the tarballs it names) into
$cache/sources.$without"
}

mkdir -p "$cache/sources"
exec 8>"$cache/sources.lock"
flock 8
gmp_version=$(source_version libgmp-dev)
mpfr_version=$(source_version libmpfr-dev)
if [ -z "$gmp_version" ] || [ -z "$mpfr_version" ]; then
  private_apt
  gmp_version=${gmp_version:-$(apt-cache showsrc gmp | sed -n 's/^Version: //p' | sort -V | tail -n 1)}
  mpfr_version=${mpfr_version:-$(apt-cache showsrc mpfr4 | sed -n 's/^Version: //p' | sort -V | tail -n 1)}
fi
flock -u 8
# The recipe: raise it when what the steps below build changes.
recipe=2
key=$(echo "$target gmp $gmp_version mpfr4 $mpfr_version $compiler $recipe" | sha256sum | cut -c1-12)
upstream() {  # a Debian version's upstream part: 2:6.2.1+dfsg1-1.1 -> 6.2.1
  local version=${1#*:}
  version=${version%-*}
  echo "${version%%+*}"
}
name=$target-gmp-$(upstream "$gmp_version")-mpfr-$(upstream "$mpfr_version")-$key
prefix=$cache/$name
echo "$prefix" > "$result"

exec 9>"$prefix.lock"
if ! flock -n 9; then
  say "waiting for another build of the same libraries ($prefix.lock)"
  flock 9
fi
if [ -e "$prefix/built" ]; then
  say "kept from an earlier build in $prefix"
  exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix/logs"
logs=$prefix/logs
say "building into $prefix (once for these versions; logs in $logs)"

# The source packages' files, fetched once for every target.
dsc_of() {  # <source package> <version>: its .dsc in <cache>/sources
  echo "$cache/sources/${1}_${2#*:}.dsc"
}
flock 8
for package in "gmp=$gmp_version" "mpfr4=$mpfr_version"; do
  if [ ! -e "$(dsc_of "${package%%=*}" "${package#*=}")" ]; then
    need dpkg-source dpkg-dev
    private_apt
    say "fetching Debian's source package $package (log: $logs/fetch.log)"
    (cd "$cache/sources" && apt-get source -q --download-only "$package") >>"$logs/fetch.log" 2>&1 ||
      cannot_fetch "$logs/fetch.log"
  fi
done
flock -u 8

work=$prefix/work
mkdir -p "$work"
step() {  # <log name> <what> <command>...: one step of the build, in its log
  local log=$logs/$1.log
  say "$2 (log: $log)"
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    fail "the step above failed; its log is $log"
  fi
}
need dpkg-source dpkg-dev
step unpack "unpacking gmp $gmp_version and mpfr4 $mpfr_version" \
  sh -c "dpkg-source -x '$(dsc_of gmp "$gmp_version")' '$work/gmp-source' &&
         dpkg-source -x '$(dsc_of mpfr4 "$mpfr_version")' '$work/mpfr-source'"

# Debian's GMP source leaves out the manual (doc/), which configure and the
# top Makefile still name.
sed -i 's| doc/Makefile | |' "$work/gmp-source/configure"
sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$work/gmp-source/Makefile.in"

# Compiled as the suite's programs are: no contraction of a multiply and an
# add into one rounding, and on 32-bit x86 double in SSE2 rather than in the
# x87's wider registers, so that MPFR's conversions from and to double round
# once, as on every other target.
cflags="-O2 -ffp-contract=off"
if [ "$target" = i686-w64-mingw32 ]; then
  cflags="$cflags -msse2 -mfpmath=sse"
fi
common=(--host="$host" --disable-assembly --disable-shared --enable-static --prefix="$prefix" "CFLAGS=$cflags")
gmp_parts=(SUBDIRS="mpn mpz mpq mpf printf scanf rand")
mkdir -p "$work/gmp" "$work/mpfr"
cd "$work/gmp"
step gmp-configure "configuring GMP" "${configure_wrapper[@]}" "$work/gmp-source/configure" "${common[@]}"
step gmp-make "compiling GMP" "${make_wrapper[@]}" make -j"$jobs" "${gmp_parts[@]}"
step gmp-install "installing GMP" "${make_wrapper[@]}" make install "${gmp_parts[@]}"
cd "$work/mpfr"
step mpfr-configure "configuring MPFR" "${configure_wrapper[@]}" "$work/mpfr-source/configure" "${common[@]}" \
  --with-gmp="$prefix"
step mpfr-make "compiling MPFR" "${make_wrapper[@]}" make -j"$jobs" -C src
step mpfr-install "installing MPFR" sh -c "${make_wrapper[*]} make -C src install && ${make_wrapper[*]} make install-pkgconfigDATA"
cd "$prefix"
rm -rf "$work"
printf 'gmp %s\nmpfr4 %s\ncompiler %s\nrecipe %s\n' "$gmp_version" "$mpfr_version" "$compiler" "$recipe" \
  > "$prefix/built"
say "done"
