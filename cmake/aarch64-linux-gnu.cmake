# Cross build for 64-bit ARM, the phones' processor, with Debian's cross compiler and the arm64 packages of our
# libraries (Debian multiarch: they live in /usr/lib/aarch64-linux-gnu, the headers are shared). What the build
# runs itself (the asset generator, the tests) goes through qemu-aarch64. scripts/cross-aarch64.sh uses it:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The arm64 libc of multiarch provides /lib/ld-linux-aarch64.so.1, so qemu needs no -L.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# pkg-config reads the arm64 .pc files only (stb's is architecture-independent, under /usr/share).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
