# Cross build for 64-bit ARM Linux with Debian's cross compiler, the target's
# libraries from Debian's arm64 packages (multiarch, /usr/lib/aarch64-linux-gnu),
# and the programs and tests run under qemu-user:
#
#   cmake -S . -B build/aarch64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
#
# Needs g++-aarch64-linux-gnu, qemu-user and, with dpkg's arm64 architecture
# added, libmpfr-dev:arm64 and libgtest-dev:arm64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The target's loader and libraries live in the cross sysroot and in the
# multiarch folders; qemu looks up the loader under its -L prefix. The C
# library must be the loader's own build: the loader would otherwise take
# the multiarch libc6:arm64 (another Debian revision of glibc) first, under
# which a fork()ed child spins for ever.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)

# pkg-config reads the target's .pc files (Debian's arm64 -dev packages put
# them in the multiarch folder), never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Headers and libraries of the target only, programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
